// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <string>

// What the player is told of a write of the game file that failed before anything new
// was in place, or part-way through writing into the file itself.
QString writeFailureText(const std::exception& failure, const std::string& backupPath);

// The game file could not be taken again after a write: `why` is that failure's text.
QString notOpenAgainText(const QString& why);

// The folder would not flush after the new bytes were in place.
QString notFlushedText(int flushError);

// The text with its first letter in capitals, to start a sentence of its own.
QString capitalised(QString text);
