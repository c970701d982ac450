// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A failure's text as the error box shows it: a full stop is added unless the text
// already ends in "." or in a character below it (such as "!" or a blank).
QString withFullStop(const QString& text);
