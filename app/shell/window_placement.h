// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QRect;
class QWidget;

// Puts a window that opens beside the main window (whose frame is MAIN) to its right; on a
// screen too small for that, as far right as it fits, made smaller where the screen is,
// so the whole window shows, its frame included where the window system says it. Called
// as the window shows, once its frame is known.
void placeBeside(QWidget& window, const QRect& main);
