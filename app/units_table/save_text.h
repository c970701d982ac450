// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "statsfile/change_set.h"

// The Confirm box before the table's Save: the changed lines as a stats file names them,
// each with the value the file holds now.
QString saveConfirmationText(std::span<const qm::statsfile::Change> changes);

// What the Save did.
QString savedText(std::span<const qm::statsfile::Change> changes);

// Throws, so that nothing is written, when a field to change no longer holds the value
// the change was made against: something else wrote the file since the table read it.
void checkUnchangedSince(std::span<const qm::statsfile::Change> changes,
                         const std::vector<std::uint8_t>& current);
