#pragma once

#include <QString>

// The four ways the program talks to the player. The app shows real dialogs; tests
// record what would be shown and answer the question themselves.
class Messages {
public:
    virtual ~Messages() = default;

    // Captioned with the application title, no icon, "OK".
    virtual void showMessage(const QString& text) = 0;
    // Captioned "Error", stop icon, "OK".
    virtual void showErrorDialog(const QString& text) = 0;
    // Captioned "Confirm", question icon, "&Yes" (default) and "&No" (Esc); true only for Yes.
    virtual bool askConfirmation(const QString& text) = 0;
    // Captioned with the application title, stop icon, "OK": a failure that ended a handler.
    virtual void showErrorBox(const QString& text) = 0;
};
