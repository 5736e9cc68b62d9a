// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// HTTP over libcurl: what the program fetches from or sends to web services (the online
// information file, the registration download, error reports). Every call blocks; progress
// reports bytes and the Progress' cancel flag aborts the transfer.
namespace zirmel::core {

struct HttpFormField
{
    QString name;
    QString value;          // for a plain field
    QString filePath;       // for a file part (value ignored)
    QString contentType;    // of a file part
};

// Fetches url; an HTTP status of 400 or more is an error.
Result<QByteArray> httpGet(const QString &url, Progress &progress = noProgress());
// Fetches url into path (created anew); a failed or cancelled transfer leaves no file behind.
Status httpGetToFile(const QString &url, const QString &path, Progress &progress = noProgress());
// Posts a multipart form and returns the answer's body.
Result<QByteArray> httpPostForm(const QString &url, const QList<HttpFormField> &fields,
                                Progress &progress = noProgress());

} // namespace zirmel::core
