#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace zorva {

// Every text a window shows through the properties Qt widgets carry: window
// titles, tool tips, status tips, accessible names and descriptions, button, label and group-box texts, tab
// texts and tips, placeholder texts, list, combo and tree items, header titles,
// menu titles and action texts. `change` is called with each non-empty text and
// returns the text to put in its place (the same text to leave it).
void forEachWindowText(QObject* root, const std::function<QString(const QString&)>& change);

// Marks a control whose texts are codes rather than words (emoticon codes,
// group letters): the walker leaves its own texts alone.
void keepUntranslated(QObject* control);

// Replaces each text of the window and the controls it owns by its
// translation in `domain`, where the catalog has one. Runs once, when the
// window is created.
void translateWindow(QWidget* window, const char* domain);

// A window other than the main window, when it is created: the stored value
// read as a number may select another language first (see windowLanguage),
// then the window is translated.
void translateNewWindow(QWidget* window, const char* domain, const QString& stored);

}  // namespace zorva
