// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxafsysteminfo.h"

#include "core/environment.h"
#include "core/language.h"
#include "core/onlineinfo.h"
#include "core/textformat.h"
#include "ui/core/uiservices.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>

namespace zirmel::ui {

namespace {

// Values of /proc/meminfo in bytes; 0 when unknown.
qint64 memInfo(const QByteArray &text, const char *key)
{
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(key))
            continue;
        const QList<QByteArray> parts = line.simplified().split(' ');
        return parts.size() >= 2 ? parts.at(1).toLongLong() * 1024 : 0;
    }
    return 0;
}

// The system information tool "Details" starts, when one is installed.
QString informationTool()
{
    for (const char *name : {"gnome-system-monitor", "hardinfo", "ksysguard", "xfce4-taskmanager"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

} // namespace

TOxaOnlineLabel::TOxaOnlineLabel(QWidget *parent) : QLabel(parent)
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &TOxaOnlineLabel::check);
    m_timer.start();
    check();
}

bool TOxaOnlineLabel::networkAvailable()
{
    // A default route in the kernel's routing table means another network is reachable.
    QFile routes(QStringLiteral("/proc/net/route"));
    if (routes.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = routes.readAll().split('\n');
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> f = lines.at(i).simplified().split(' ');
            if (f.size() > 7 && f.at(1) == "00000000" && f.at(7) == "00000000")
                return true;
        }
    }
    QFile routes6(QStringLiteral("/proc/net/ipv6_route"));
    if (routes6.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : routes6.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() >= 10 && f.at(0) == "00000000000000000000000000000000" && f.at(1) == "00"
                && f.at(9) != "lo")
                return true;
        }
    }
    return false;
}

void TOxaOnlineLabel::check()
{
    const bool online = networkAvailable();
    if (m_checked && online == m_online)
        return;
    m_checked = true;
    m_online = online;
    setText(core::GetText(u'G', online ? 121 : 120));
    setStyleSheet(online ? QStringLiteral("color: #007a33;") : QStringLiteral("color: #b00020;"));
    emit onlineChanged(online);
}

QString TOxaFSystemInfo::memoryText()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const double mb = 1048576.0;
    const double physTotal = double(memInfo(text, "MemTotal:")) / mb;
    const double physAvail = double(memInfo(text, "MemAvailable:")) / mb;
    const double virtTotal = double(memInfo(text, "MemTotal:") + memInfo(text, "SwapTotal:")) / mb;
    const double virtAvail = double(memInfo(text, "MemAvailable:") + memInfo(text, "SwapFree:")) / mb;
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
    auto addRow = [&](const QString &name, const QString &caption, const QString &value) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(name + QStringLiteral("Caption"));
        auto *v = new QLabel(value, this);
        v->setObjectName(name);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
    grid->addWidget(m_online, row++, 1);

    auto *buttons = new QHBoxLayout;
    auto *details = new QPushButton(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("BtnDetails"));
    const QString tool = informationTool();
    details->setEnabled(!tool.isEmpty());
    connect(details, &QPushButton::clicked, this, [tool] { QProcess::startDetached(tool, {}); });
    m_update = new QPushButton(QStringLiteral("Kontrolle Programmversion"), this);
    m_update->setObjectName(QStringLiteral("BtnCheckVersion"));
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
        BusyCursor busy;
        result = core::CheckForUpdate();
    }
    if (!result.isEmpty())
        infoBox(result, this);
}

} // namespace zirmel::ui
