// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <string>

// The editor's words for a write of the game file, from the rules both programs share
// (gamefile/write_words.h).

// What the player is told of a write that failed before anything new was in place, or
// part-way through writing into the file itself.
QString writeFailureText(const std::exception& failure, const std::string& gamePath,
                         const std::string& backupPath);

// The `what` ("import", "save") is in place, but the folder would not flush.
QString notFlushedText(const QString& what, int flushError);
