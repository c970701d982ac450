// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's name as the task bar, the window and every plain message box show it.
inline const QString kApplicationTitle = QStringLiteral("Quartermaster");
