// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/translatable.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QList>
#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

// Controls of the program's own set that the settings store and the translation know.
namespace zirmel::ui {

// A framed group of radio buttons chosen by index (-1: none).
class RadioGroup : public QGroupBox, public ITranslatable
{
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged USER true)
public:
    explicit RadioGroup(const QString &title = QString(), QWidget *parent = nullptr);

    void setItems(const QStringList &items);
    QStringList items() const;
    int itemIndex() const;
    void setItemIndex(int index);
    int count() const { return int(m_buttons.size()); }
    QRadioButton *button(int index) const { return m_buttons.value(index); }

    QStringList exportTranslation() const override;
    void applyTranslation(const QStringList &block) override;

signals:
    void itemIndexChanged(int index);

private:
    QVBoxLayout *m_layout;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_buttons;
};

// A file or folder name with a button that opens the file dialog.
class FileEdit : public QWidget, public ITranslatable
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
public:
    enum Mode { OpenFile, SaveFile, Folder };
    explicit FileEdit(Mode mode = OpenFile, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    // File type filter in the classic form "Name (*.x)|*.x|Alle Dateien (*.*)|*.*" or Qt's form.
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }
    QLineEdit *lineEdit() const { return m_edit; }
    // Opens the dialog; true when a name was chosen.
    bool browse();

    // "Name (*.x)|*.x|All (*.*)|*.*" to "Name (*.x);;All (*.*)".
    static QString qtFilter(const QString &classicFilter);

    QStringList exportTranslation() const override;
    void applyTranslation(const QStringList &block) override;

signals:
    void textChanged(const QString &text);

private:
    Mode m_mode;
    QLineEdit *m_edit;
    QToolButton *m_button;
    QString m_filter;
};

// An amount of money: "120,50" and "120.50" are both 120.50 whatever the locale (a typed
// separator is never taken for thousands); shown with the window's decimal separator and two
// decimals, without grouping.
class MoneySpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit MoneySpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;

private:
    QString amountText(const QString &text) const;
};

} // namespace zirmel::ui
