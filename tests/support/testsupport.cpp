// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include "core/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

namespace zirmel::test {

namespace {
constexpr int GermanLanguage = 1; // "de": zirmel.xde
}

QString sourceDir()
{
    return qEnvironmentVariable("ZIRMEL_SOURCE_DIR");
}

QString fixture(const QString &relativePath)
{
    // With ZIRMEL_SOURCE_DIR unset, the path starts at "/tests/fixtures/" instead of the
    // repository.
    return sourceDir() + QStringLiteral("/tests/fixtures/") + relativePath;
}

QString binaryDir()
{
    return qEnvironmentVariable("ZIRMEL_BINARY_DIR");
}

QString sharedDir()
{
    // Empty both when the variable is unset and when it names something that is not a folder;
    // canonicalPath resolves links and dot segments, so paths built from it compare equal.
    const QString dir = qEnvironmentVariable("ZIRMEL_SHARED_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QString();
    return QDir(dir).canonicalPath();
}

QString realDataFile(const QString &name)
{
    const QString shared = sharedDir();
    // Without a shared folder there is no path to try, so the caller sees empty, just as for a
    // missing file.
    if (shared.isEmpty())
        return QString();
    const QString path = shared + QStringLiteral("/realdata/") + name;
    return QFileInfo::exists(path) ? path : QString();
}

bool germanTextsLoaded()
{
    const core::TLanguage &language = core::TLanguage::instance();
    // A loaded file is not enough on its own: it could be another language's, so the index must
    // match too.
    if (language.isLoaded() && language.ScreenLanguage == GermanLanguage)
        return true;
    // The warning names the index actually loaded and the German file name, so a failing test
    // shows which file was looked for.
    qWarning("the German language file is not loaded (language %d, %s)", language.ScreenLanguage,
             qPrintable(language.LanguageFileName(GermanLanguage)));
    return false;
}

bool loadGermanTexts()
{
    // A missing German file makes create() fall back to English, hence the check of the index.
    core::TLanguage::create(GermanLanguage, -1, -1, binaryDir() + QStringLiteral("/bin"));
    return germanTextsLoaded();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, which looks the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates missing parent folders first; a file that still cannot be opened is left unwritten
    // without any notice.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

CliRun runCli(const QStringList &args, const QString &workingDir)
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    // The program's settings file lies in the configuration folder: a test that chose none gets
    // one of its own, never the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A XDG_CONFIG_HOME that the test set itself is kept, so a test can point the program at
    // prepared settings.
    if (!env.contains(QStringLiteral("XDG_CONFIG_HOME"))) {
        // Static: created on the first run that needs it and shared by every later run in this
        // process; QTemporaryDir removes it when the process ends.
        static QTemporaryDir config;
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    }
    p.setProcessEnvironment(env);
    p.start(binaryDir() + QStringLiteral("/bin/zirmel-cli"), args);
    CliRun run;
    // Waits up to 300000 ms (five minutes); a timeout or a crash returns the default CliRun, with
    // exit code -1 and empty texts.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    // Output is read only after the program has ended, and decoded as UTF-8.
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

HttpServer::HttpServer(const QString &root)
{
    const QString portFile = root + QStringLiteral("/.port");
    // A port file left by an earlier server is removed first, so the polling below cannot read a
    // stale port.
    QFile::remove(portFile);
    m_process = new QProcess;
    // The server's output must not hold the test runner's pipes.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    // If python3 does not start within 10 s, the port stays 0 and isRunning() reports false.
    m_process->start(QStringLiteral("/usr/bin/python3"),
                     {sourceDir() + QStringLiteral("/tests/support/httpserver.py"), root, portFile});
    if (!m_process->waitForStarted(10000))
        return;
    // Polls every 25 ms, at most 200 times (about 5 s); toInt() of a missing or partly written
    // file gives 0, which keeps the loop going.
    for (int i = 0; i < 200 && m_port == 0; ++i) {
        QThread::msleep(25);
        m_port = QString::fromUtf8(readFile(portFile)).toInt();
    }
}

HttpServer::~HttpServer()
{
    // The server is killed, not asked to stop; the wait of up to 5 s lets it end before the
    // QProcess is deleted.
    m_process->kill();
    m_process->waitForFinished(5000);
    delete m_process;
}

QString HttpServer::url(const QString &path) const
{
    // With an empty path the URL ends in "/", which is the root of the served folder.
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(path);
}

QString pdfText(const QString &file, int page)
{
    QProcess p;
    // -f and -l with the same number limit the output to that one page; "-" sends the text to
    // standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    // A failure comes back as a text, not an empty string, so a comparison with expected text
    // fails with a readable message.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed");
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    // The result of the wait is not checked: if pdfinfo does not run, there is no "Pages:" line
    // and -1 results.
    p.waitForFinished(30000);
    // mid(6) skips the six characters of "Pages:" before the count is read.
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace zirmel::test
