// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "stats/category.h"

// The page's fields in the order a player reads the page, as field indexes: each field is
// where its controls and its caption are. The topmost field not yet read starts a line,
// which takes every field that starts within that field's height; the lines are read top
// to bottom, each from left to right (at the same left edge, from the top).
std::vector<int> readingOrder(const qm::stats::Category& category);
