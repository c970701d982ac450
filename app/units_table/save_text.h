// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <span>

#include "statsfile/change_set.h"

// The Confirm box before the table's Save: the changed lines as a stats file names them,
// each with the value the file holds now.
QString saveConfirmationText(std::span<const qm::statsfile::Change> changes);

// What the Save did.
QString savedText(std::span<const qm::statsfile::Change> changes);
