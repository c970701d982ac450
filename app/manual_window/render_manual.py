#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders the player's manual (Markdown) into the HTML page the editor shows and the
.deb installs. Done at build time, since the Windows Qt has no Markdown reader.
Usage: render_manual.py MANUAL.md OUT.html"""
import re
import sys

import markdown


def render(text):
    body = markdown.markdown(text, extensions=["toc", "tables"], output_format="html")
    # Qt's rich text draws a table's grid only from these attributes.
    body = body.replace("<table>", '<table border="1" cellspacing="0" cellpadding="4">')
    return body


def check_links(body):
    """The manual is shown without a browser: every link must lead to one of its own
    headings."""
    anchors = set(re.findall(r'<h[1-6] id="([^"]+)"', body))
    wrong = [href for href in re.findall(r'href="([^"]*)"', body)
             if not href.startswith("#") or href[1:] not in anchors]
    return wrong


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        body = render(f.read())
    wrong = check_links(body)
    if wrong:
        sys.exit(f"{source}: links that lead to none of its headings: {', '.join(wrong)}")
    title = re.search(r"<h1[^>]*>(.*?)</h1>", body)
    if not title:
        sys.exit(f"{source}: no title (a first-level heading)")
    page = ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            # The heading's text is escaped already.
            f"<title>{re.sub('<[^>]+>', '', title.group(1))}"
            f"</title>\n</head>\n<body>\n{body}\n</body>\n</html>\n")
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
