/*
 * Puts the program's messages and its yes-or-no question before the player as Qt message boxes.
 */
#pragma once

#include "messages.h"

class QWidget;

class QtMessages final : public Messages {
public:
    void showMessage(const QString& text) override;
    void showErrorDialog(const QString& text) override;
    bool askConfirmation(const QString& text) override;
    void showErrorBox(const QString& text) override;
};
