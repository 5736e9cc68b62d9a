// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QProcess;

namespace zirmel::test {

// The repository's root, from the build (tests/fixtures lies below it).
QString sourceDir();
QString fixture(const QString &relativePath);
// The build directory (bin/ holds the programs and the language files).
QString binaryDir();
// The shared folder beside the repository (real exchange files, reference data);
// empty when this machine has none, so that tests that need it can skip.
QString sharedDir();
// Path of a real exchange file from the shared folder, or empty when it is not there.
QString realDataFile(const QString &name);

// Makes the build's German language file (bin/zirmel.xde) the process's language. Without a
// loaded file every message is empty, and a check that compares messages cannot fail. False,
// with the reason printed, when the file is missing or another language was loaded instead.
bool loadGermanTexts();
// True when the process's language is the German file (also when a started program loaded it).
bool germanTextsLoaded();

QByteArray readFile(const QString &path);

// Runs build/bin/zirmel-cli with args; returns its exit code (-1 when it did not run) and its
// output. workingDir empty: the current directory. Without XDG_CONFIG_HOME in the test's
// environment the program gets a temporary configuration folder (its settings file) per test.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};
CliRun runCli(const QStringList &args, const QString &workingDir = QString());
void writeFile(const QString &path, const QByteArray &bytes);

// The text of one page of a PDF file (pdftotext -layout), or "pdftotext failed".
QString pdfText(const QString &file, int page);
// The page count of a PDF file (pdfinfo), -1 when it cannot be read.
int pdfPages(const QString &file);

// A web server on 127.0.0.1 for the lifetime of the object (tests/support/httpserver.py): GET
// serves the files of root, POST stores the body in root/posted.bin and answers "Danke".
class HttpServer
{
public:
    explicit HttpServer(const QString &root);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;
    bool isRunning() const { return m_port > 0; }
    QString url(const QString &path = QString()) const;

private:
    QProcess *m_process = nullptr;
    int m_port = 0;
};

} // namespace zirmel::test
