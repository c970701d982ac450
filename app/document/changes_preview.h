// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <span>

#include "statsfile/change_set.h"

// What a change of the game file would do, for the question before it: the changed fields
// as a stats file names them, each with the value the file holds now, at most a screenful
// of lines and the count of the rest.
QString changesPreview(std::span<const qm::statsfile::Change> changes);
