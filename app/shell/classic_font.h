// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// "MS Sans Serif" at 8 points (11 pixels), the font the window is laid out in; where it
// is missing a metric-compatible face stands in.
QFont classicFont();
