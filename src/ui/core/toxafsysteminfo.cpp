// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxafsysteminfo.h"

#include "core/environment.h"
#include "core/language.h"
#include "core/onlineinfo.h"
#include "core/onlinestate.h"
#include "core/textformat.h"
#include "ui/core/uiservices.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>

namespace zirmel::ui {

namespace {

// Values of /proc/meminfo in bytes; 0 when unknown.
qint64 memInfo(const QByteArray &text, const char *key)
{
    // The scan returns on the first line that starts with the key. The key's colon keeps
    // "MemTotal:" from matching longer names.
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(key))
            continue;
        // The value is in kB and simplified() collapses the padding: "MemTotal:   16318480 kB"
        // splits into three parts, giving 16318480 * 1024 bytes.
        const QList<QByteArray> parts = line.simplified().split(' ');
        // An unparsable number gives 0 from toLongLong.
        return parts.size() >= 2 ? parts.at(1).toLongLong() * 1024 : 0;
    }
    return 0;
}

// The system information tool "Details" starts, when one is installed.
QString informationTool()
{
    // The tools are tried in this order, and the first one found on PATH wins.
    for (const char *name : {"gnome-system-monitor", "hardinfo", "ksysguard", "xfce4-taskmanager"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    // An empty path leaves the Details button disabled.
    return QString();
}

} // namespace

TOxaOnlineLabel::TOxaOnlineLabel(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("OnlineLabel"));
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &TOxaOnlineLabel::check);
    // check() runs at once, so the label has its picture before the first 500 ms timeout.
    startPolling();
}

bool TOxaOnlineLabel::networkAvailable()
{
    return core::IsOnline();
}

void TOxaOnlineLabel::startPolling()
{
    check();
    m_timer.start();
}

void TOxaOnlineLabel::stopPolling()
{
    m_timer.stop();
}

void TOxaOnlineLabel::check()
{
    const bool online = networkAvailable();
    // The label is redrawn and the signal emitted only on a change. m_checked forces the first
    // call to draw even when offline, which equals the initial m_online of false.
    if (m_checked && online == m_online)
        return;
    m_checked = true;
    m_online = online;
    const QString text = core::GetText(online ? core::text::Online : core::text::Offline);
    // The 16 x 16 lamp ("LEDGREEN", "LEDRED"), the text 20 pixels to its right.
    const QColor colour = online ? QColor(40, 170, 60) : QColor(210, 40, 40);
    const QFontMetrics metrics = fontMetrics();
    // The width is 20 pixels for the lamp and gap, plus the text advance, plus 2 spare pixels. The
    // height is at least 16 so the lamp fits: a 40 px text in a 13 px font gives 62 x 16.
    QPixmap picture(20 + metrics.horizontalAdvance(text) + 2, qMax(16, metrics.height()));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lamp is centred vertically. At a height of 20 the offset is (20-16)/2 = 2, so the glow
    // centre is at y 8 and the circle starts at y 3.
    QRadialGradient glow(6, (picture.height() - 16) / 2 + 6, 8);
    glow.setColorAt(0, colour.lighter(170));
    glow.setColorAt(1, colour);
    painter.setBrush(glow);
    painter.setPen(colour.darker(150));
    // A 14 x 14 circle is drawn inside the 16 x 16 cell, leaving a 1 pixel margin.
    painter.drawEllipse(QRectF(1, (picture.height() - 16) / 2 + 1, 14, 14));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(20, 0, picture.width() - 20, picture.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter.end();
    setPixmap(picture);
    setAccessibleName(text);
    setToolTip(text);
    // In the constructor no slot is connected yet, so the first emission reaches nobody. That is
    // why the window reads isOnline() directly when setting up the update button.
    emit onlineChanged(online);
}

QString TOxaFSystemInfo::memoryText()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    // An unreadable file yields empty text, so every value shows as 0 MB.
    const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const double mb = 1048576.0;
    const double physTotal = double(memInfo(text, "MemTotal:")) / mb;
    const double physAvail = double(memInfo(text, "MemAvailable:")) / mb;
    // Virtual memory is physical plus swap: for example, 16384 MB of RAM and 2048 MB of swap give
    // a total of 18432 MB.
    const double virtTotal = double(memInfo(text, "MemTotal:") + memInfo(text, "SwapTotal:")) / mb;
    const double virtAvail = double(memInfo(text, "MemAvailable:") + memInfo(text, "SwapFree:")) / mb;
    // %.0f rounds each value to whole megabytes.
    return core::Format(QStringLiteral("Physical: total %.0f MB,  avail %.0f MB"), physTotal, physAvail) + u'\n'
           + core::Format(QStringLiteral("Virtual: total %.0f MB,  avail %.0f MB"), virtTotal, virtAvail);
}

QString TOxaFSystemInfo::osText()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + u' '
           + QSysInfo::kernelVersion() + u')';
}

TOxaFSystemInfo::TOxaFSystemInfo(QWidget *parent) : TOxaForm(parent)
{
    setObjectName(QStringLiteral("OxaFSystemInfo"));
    setWindowTitle(QStringLiteral("Systeminfo"));
    auto *grid = new QGridLayout(this);
    int row = 0;
    // The lambda captures row by reference, so each call fills the next grid row.
    auto addRow = [&](const QString &name, const QString &caption, const QString &value) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(name + QStringLiteral("Caption"));
        auto *v = new QLabel(value, this);
        v->setObjectName(name);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // AlignTop keeps the caption level with the first line of a multi-line value, such as the
        // memory text.
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(v, row, 1);
        ++row;
    };
    addRow(QStringLiteral("LblApplication"), QStringLiteral("Application:"), core::productAndVersion());
    addRow(QStringLiteral("LblMemory"), QStringLiteral("Memory:"), memoryText());
    addRow(QStringLiteral("LblOsVersion"), QStringLiteral("OS - Version:"), osText());
    addRow(QStringLiteral("LblBdeVersion"), QStringLiteral("BDE - Version:"), QStringLiteral("-"));
    m_online = new TOxaOnlineLabel(this);
    m_online->setObjectName(QStringLiteral("LblOnline"));
    // The online indicator sits in the value column without a caption.
    grid->addWidget(m_online, row++, 1);

    auto *buttons = new QHBoxLayout;
    auto *details = new QPushButton(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("BtnDetails"));
    const QString tool = informationTool();
    details->setEnabled(!tool.isEmpty());
    // The tool path is looked up once at construction and captured by value.
    connect(details, &QPushButton::clicked, this, [tool] { QProcess::startDetached(tool, {}); });
    m_update = new QPushButton(QStringLiteral("Kontrolle Programmversion"), this);
    m_update->setObjectName(QStringLiteral("BtnCheckVersion"));
    // The initial state comes from the label, because its first onlineChanged was emitted before
    // this connection existed.
    m_update->setEnabled(m_online->isOnline());
    connect(m_online, &TOxaOnlineLabel::onlineChanged, m_update, &QPushButton::setEnabled);
    connect(m_update, &QPushButton::clicked, this, &TOxaFSystemInfo::runUpdateCheck);
    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(details);
    buttons->addWidget(m_update);
    buttons->addStretch();
    buttons->addWidget(close);
    grid->addLayout(buttons, row, 0, 1, 2);
}

void TOxaFSystemInfo::runUpdateCheck()
{
    QString result;
    {
        // The inner scope restores the cursor before the message box appears, and also when
        // CheckForUpdate throws.
        BusyCursor busy;
        result = core::CheckForUpdate();
    }
    // An empty result shows no box.
    if (!result.isEmpty())
        infoBox(result, this);
}

} // namespace zirmel::ui
