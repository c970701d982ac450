// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class Messages;

// The editor's side of the files it writes for the player (gamefile/output_file.h): the
// command line's rule for where they may go, said in the error box in the editor's words.
// The editor never writes into a pipe or a device, where it would wait for a reader.
// `what` names the output in the refusal: "a stats file", "a picture".

// Says why and returns true when `path` may not take the output.
bool refusedAsOutput(Messages& messages, const QString& path, const QString& what);

// Writes `bytes` there all at once; says why and returns false when it cannot.
bool writeOutput(Messages& messages, const QString& path, const QByteArray& bytes,
                 const QString& what);
