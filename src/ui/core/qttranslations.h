// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::ui {

// The language Qt's own texts (standard buttons, message boxes, the file dialog) take for the
// program's language code ("de", "ch", "us", ...): "de", "en", ...
QString qtLanguageFor(const QString &programLanguage);

// Makes Qt's own texts follow the program's language: installs Qt's translation for it (Debian
// package qt6-translations-l10n) in place of the one installed before; English needs none.
// False when the language needs a translation that is not installed (Qt then shows English).
bool useQtTranslations(const QString &programLanguage);

} // namespace zirmel::ui
