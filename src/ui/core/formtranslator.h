// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QObject;

namespace zirmel::core {
class TLanguage;
}

namespace zirmel::ui {

// The name a window's form section and settings section are keyed by ("TFMain"): the class's
// own Q_CLASSINFO("FormName", ...) so that a class can be renamed without changing a key, else
// its class name without namespaces.
QString formName(const QMetaObject *meta);
QString formClassName(const QObject *object);

// The names of the form sections that apply to the window: its class's and those of its ancestors
// up to Qt's own classes, the ancestor first.
QStringList formSectionNames(const QWidget *window);
// Applies the form sections of the window's class and of its ancestors (ancestor first) from
// the loaded language file: the caption line and every ".@component" block, found by objectName
// among the window's descendants and actions; unknown names are skipped.
void TranslateForm(QWidget *window, const core::TLanguage &language);
// Applies one section's lines (caption line first) to the window.
void applyFormSection(QWidget *window, const QStringList &lines);

// The lines that the text dump writes for the window: "[Class]", the caption (or "."), then a
// block ".@name" + text for every component that has a text with a letter in it.
QStringList formDumpLines(QWidget *window);
// Writes prefix + class name + ".txt" unless that file exists; true when it was written.
bool DumpForm(QWidget *window, const QString &prefix);

// Text shown after a successful dump.
QString dumpDoneMessage(QWidget *window);

// Assigns a keyboard accelerator ("&") to every menu entry, button, check box and tab of the
// window that has none, choosing letters not yet used among its siblings.
void assignAccelerators(QWidget *window);

} // namespace zirmel::ui
