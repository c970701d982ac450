// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets screen readers see each SAVE panel as the push button it acts as: named "SAVE",
// with a Press action that does what a click does. Installed once; later calls do nothing.
void installSavePanelAccessibility();
