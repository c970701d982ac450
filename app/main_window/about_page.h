// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "generated/contact.h"

class QWidget;
class LinkLabel;

// The one address players write to: the text of the link and its recipient. A release sets
// it (QM_CONTACT_ADDRESS, docs/building.md).
inline const QString kContactAddress = QStringLiteral(QM_CONTACT_ADDRESS);

// Fills the About page; returns the contact address label for its click handler.
LinkLabel* buildAboutPage(QWidget* page);
