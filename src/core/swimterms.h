// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::core {

// The swim terms of the current language: ";"-separated lists whose item k (1-based) the
// swimming domain picks. The defaults are German; LoadSwimTerms replaces them from section S.
struct SwimTerms
{
    QString poolLengths = QStringLiteral("25m-Bahn;50m-Bahn;25y-Bahn;33m-Bahn");          // S/21,22,23,58
    QString relayCounts = QStringLiteral("Einzel;4 x;5 x;8 x;10 x;2 x;3 x;6 x");           // S/1
    QString strokeNames = QStringLiteral("Freistil;Delphin;Rücken;Brust;Vierlagen;Beinschlag;frei"); // S/2
    QString strokeNames2 = QStringLiteral("Freistil;Delphin;Rücken;Brust;Vierlagen;Beinschlag;frei"); // S/28
    QString strokeShortNames = QStringLiteral("Cr;De;Rü;Br;La;Bs;..");                      // S/6
    QString sexNames = QStringLiteral("Herren;Damen;mixed");                                // S/3
    QString sexLetters = QStringLiteral("H;D;X");                                           // S/4
    QString resultStatus = QStringLiteral(";hc.;disq.;forf.;aufg.;disq. sport.;forf. unent.;dq.10%;dq.20%"); // S/5
    QString generalCategory = QStringLiteral("allg.;allg. Kategorie");                      // S/7
    QString ageGroupFormat = QStringLiteral("%s Jahre;AK.  %s");                            // S/9
    QString youngerFormat = QStringLiteral("%d Jahre und jünger;AK. %d und jünger");        // S/10
    QString olderFormat = QStringLiteral("%d Jahre und älter;AK. %d und älter");            // S/11
    QString roundCodes = QStringLiteral("F;A;B;C;H%d");                                     // S/12
    QString roundNames = QStringLiteral("Final;A - Final;B - Final;C - Final;%d. Halbfinal;Lauf %d"); // S/8
    QString recordNames = QStringLiteral("Meetingrekord;Weltrekord;Olympiarekord;Europarekord;Pan American Rekord;"
                                         "African Record;Asian Rekord;Commonwealth Rekord;Landesrekord;"
                                         "Juniorenweltrekord;Junioreneuroparekord");        // S/13
    QString squadFormat = QStringLiteral("%d. Mannschaft");                                 // S/29

    // Item k (1-based) of one of the lists above; empty when there is no such item.
    static QString item(const QString &list, int k);
};

// The record codes are the same in every language.
inline const QString recordCodes = QStringLiteral("MR;WR;OR;ER;PAR;AFR;AR;CR;NR;WJR;EJR");

// The swim terms of the language loaded now (German defaults until a language file is loaded).
const SwimTerms &swimTerms();

} // namespace zirmel::core
