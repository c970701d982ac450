// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <string>

// What the player is told of a write of the game file that failed before anything new
// was in place, or part-way through writing into the file itself.
QString writeFailureText(const std::exception& failure, const std::string& backupPath);

// The folder would not flush after the new bytes were in place.
QString notFlushedText(int flushError);
