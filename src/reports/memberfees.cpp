// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/memberfees.h"

#include "core/money.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/membertexts.h"
#include "reports/memberprinttexts.h"
#include "reports/textflags.h"
#include "reports/toxareport.h"

#include <QDir>

namespace zirmel::reports {

qint64 FeeUnit::totalCents() const
{
    // Sums every member of the unit.
    qint64 sum = 0;
    for (const FeeMember &m : members)
        sum += m.cents;
    return sum;
}

QString FeeUnit::familyLine() const
{
    // Only households have a family line. First names A and B with last name C give "A, B C".
    if (members.size() <= 1)
        return QString();
    QStringList first;
    for (const FeeMember &m : members)
        first << m.firstName;
    return first.join(QStringLiteral(", ")) + u' ' + lastName;
}

// An empty unit gives an empty address and a single member keeps their own block. A household gets
// the family line and the shared address joined by CR LF.
QString FeeUnit::address() const
{
    if (members.isEmpty())
        return QString();
    if (members.size() == 1)
        return members.first().address;
    return familyLine() + QStringLiteral("\r\n") + addressWithoutName;
}

// Walks passes, entries and units in order and keeps each member ID only at its first appearance.
// A unit whose members all appeared earlier is dropped, so every returned unit has at least one
// member.
QList<FeeUnit> FeeRunData::distinctUnits() const
{
    QList<FeeUnit> units;
    QSet<int> seen;
    for (const FeePass &pass : passes)
        for (const FeeEntry &entry : pass.entries)
            for (const FeeUnit &unit : entry.units) {
                FeeUnit kept = unit;
                kept.members.clear();
                for (const FeeMember &m : unit.members)
                    if (!seen.contains(m.id)) {
                        seen.insert(m.id);
                        kept.members.append(m);
                    }
                if (!kept.members.isEmpty())
                    units.append(kept);
            }
    return units;
}

core::Result<FeeRunData> CollectFees(db::TMemberTable &table, bool upperCaseNames, const QString &defaultCountry,
                                     core::Progress *progress)
{
    FeeRunData data;
    // seenInRun and seenInPass let the run and pass totals count each member once. Entry totals
    // count every appearance in that entry.
    QSet<int> seenInRun;
    int done = 0;
    table.StartPasses();
    while (table.NextPass()) {
        FeePass pass;
        QSet<int> seenInPass;
        for (bool e = table.FirstEntry(); e; e = table.NextEntry()) {
            FeeEntry entry;
            entry.code = table.entryGroupCode();
            entry.name = table.entryGroupName();
            for (bool m = table.FirstMember(); m; m = table.NextMember()) {
                // The cancel check comes before each member. The break leaves only the member
                // loop; the entry is still appended, then the entry and pass loops stop too.
                if (progress && progress->cancelled()) {
                    data.cancelled = true;
                    break;
                }
                FeeUnit unit;
                // Gathers the household of the entry's current member into one unit.
                while (table.NextFamilyMember()) {
                    const db::DataSet &row = table.members();
                    const core::Result<db::TMemberTable::TFee> fee = table.MembershipFee();
                    // A failing fee lookup ends the collection, and the data gathered so far is
                    // discarded.
                    if (!fee)
                        return fee.error();
                    FeeMember member;
                    member.id = table.currentMemberId();
                    member.fullName = table.Value(QStringLiteral("@FULLNAME_LF"));
                    member.firstName = row.asString(QStringLiteral("FIRSTNAME"));
                    member.groupNames = fee->groupNames;
                    member.cents = fee->cents;
                    member.paid = row.asBoolean(QStringLiteral("FEEPAYED"));
                    const db::MemberAddress address = db::MemberAddress::from(row);
                    member.postalLine = db::PostalLine(address);
                    member.address = db::AddressBlock(address, true, defaultCountry, upperCaseNames);
                    for (int i = 1; i <= 6; ++i)
                        member.free << row.asString(QStringLiteral("FREE%1").arg(i));
                    unit.members.append(member);
                }
                // Nothing is added or counted when no household rows were found.
                if (unit.members.isEmpty())
                    continue;
                // The entry's member is current again: its address stands for the household.
                const db::MemberAddress address = db::MemberAddress::from(table.members());
                unit.lastName = upperCaseNames ? address.lastName.toUpper() : address.lastName;
                unit.addressWithoutName = db::AddressBlock(address, false, defaultCountry, upperCaseNames);
                for (const FeeMember &fm : std::as_const(unit.members)) {
                    if (!seenInPass.contains(fm.id)) {
                        seenInPass.insert(fm.id);
                        pass.totalCents += fm.cents;
                    }
                    if (!seenInRun.contains(fm.id)) {
                        seenInRun.insert(fm.id);
                        data.totalCents += fm.cents;
                        ++data.members;
                    }
                }
                entry.totalCents += unit.totalCents();
                entry.units.append(unit);
                // Progress is reported every 25 units gathered.
                if (progress && ++done % 25 == 0)
                    progress->setDetail(core::Format(texts::membersPrinted(), done));
            }
            // Only entries with a positive total count here. FeeList prints a grand total when
            // more than one such entry is in a pass.
            if (entry.totalCents > 0)
                ++pass.entriesWithFees;
            pass.entries.append(entry);
            if (data.cancelled)
                break;
        }
        data.passes.append(pass);
        if (data.cancelled)
            break;
    }
    return data;
}

// ---- FeePrintout

FeePrintout::FeePrintout(db::TDmoClub &dm) : MemberFilterList(dm)
{
}

bool FeePrintout::AcceptMember(const db::DataSet &member)
{
    // Without onlyUnpaid every member is accepted. With it, members whose FEEPAYED is set are left
    // out.
    return !onlyUnpaid || !member.asBoolean(QStringLiteral("FEEPAYED"));
}

void FeePrintout::PrintMember(TOxaReport &report)
{
    // The fee printouts walk the collected units, not the base's member loop.
    (void)report;
}

// Builds the selection, then collects into m_data. On either error m_data keeps its previous
// content.
core::Status FeePrintout::Collect(core::Progress *progress)
{
    const core::Result<db::TMemberTable::TRunResult> run = BuildSelection(progress);
    if (!run)
        return run.error();
    core::Result<FeeRunData> data = CollectFees(m_table, m_dm.upperCaseNames, defaultCountry, progress);
    if (!data)
        return data.error();
    m_data = *data;
    return {};
}

// Collection runs after the base init and only if the report was not cancelled. The report's
// status serves as progress, so a cancel there stops collecting.
void FeePrintout::initReport(TOxaReport &report)
{
    MemberFilterList::initReport(report);
    if (report.Cancelled())
        return;
    core::Result<FeeRunData> data = CollectFees(m_table, m_dm.upperCaseNames, defaultCountry, &report.status());
    if (!data) {
        report.Fail(data.error());
        return;
    }
    m_data = *data;
}

// ---- FeeList

const QString FeeList::Section = QStringLiteral("TFMemberFeeList");

FeeList::FeeList(db::TDmoClub &dm) : FeePrintout(dm)
{
}

QString FeeList::caption() const
{
    return QStringLiteral("Liste Mitgliederbeiträge drucken");
}

void FeeList::setupReport(TOxaReport &report)
{
    report.IniVarID = 1;
    report.IniVarSection = Section;
    report.Document.Name = QStringLiteral("Mitglieder");
}

void FeeList::pageHead(TOxaReport &report)
{
    report.SetFontPercent(70);
    // The widths 350 + 350 + 200 + 100 fill the full 1000.
    report.SetColumns(QStringLiteral("L350;L350;L200;R100"));
    for (int i = 0; i < 4; ++i)
        report.PrintCell(i, texts::feeColumn(i + 1));
    report.LineFeed(20);
}

void FeeList::oneExemplar(TOxaReport &report)
{
    // With a new page per group, every entry opens its own title page and is saved as its own HTML
    // part. Otherwise each pass with entries opens one title page.
    const bool newPage = m_table.newPagePerGroup();
    const bool links = m_table.groupHtmlLinks();
    for (const FeePass &pass : std::as_const(m_data.passes)) {
        if (report.Cancelled())
            return;
        if (!pass.entries.isEmpty() && !newPage) {
            report.BeginTitlePage(15);
            if (links)
                report.HtmlAnchorIndex(3);
            pageHead(report);
        }
        for (const FeeEntry &entry : pass.entries) {
            if (report.Cancelled())
                return;
            if (!entry.units.isEmpty()) {
                if (newPage) {
                    report.BeginTitlePage(15);
                    pageHead(report);
                } else {
                    // Without page breaks, a group title needs 80 units left or it moves to the
                    // next page.
                    report.NeedSpace(80);
                }
                if (!entry.code.isEmpty()) {
                    report.status().setDetail(entry.name);
                    if (links)
                        report.HtmlAddAnchor(entry.name);
                    report.SetColumns(QStringLiteral("L1000"));
                    report.PrintCell(0, entry.name, tfBold | tfUnderline);
                    report.LineFeed(10);
                }
            }
            report.SetFontPercent(90);
            for (const FeeUnit &unit : entry.units) {
                if (report.Cancelled())
                    return;
                // A single member gets one row with name, groups, postal line and fee.
                if (unit.members.size() == 1) {
                    const FeeMember &m = unit.members.first();
                    report.NeedSpace(10);
                    report.SetColumns(QStringLiteral("L350;L350;L200;R100"));
                    report.PrintRow({m.fullName, m.groupNames, m.postalLine, core::FormatMoneyCents(m.cents)});
                    report.LineFeed(10);
                    continue;
                }
                QStringList first;
                for (const FeeMember &m : unit.members)
                    first << m.firstName;
                // With details, a household of three needs 10 * 3 + 10 = 40 units, so it stays on
                // one page.
                report.NeedSpace(details ? 10 * int(unit.members.size()) + 10 : 10);
                report.SetColumns(QStringLiteral("L700;L200;R100"));
                // Households print the last name with the first names, the first member's postal
                // line and the household total.
                report.PrintRow({unit.lastName + u' ' + first.join(QStringLiteral(", ")), unit.members.first().postalLine,
                                 core::FormatMoneyCents(unit.totalCents())});
                report.LineFeed(10);
                if (details) {
                    report.SetColumns(QStringLiteral("L20;L330;L350;R240"));
                    for (const FeeMember &m : unit.members) {
                        report.PrintRow({QStringLiteral("*"), m.fullName, m.groupNames, core::FormatMoneyCents(m.cents)});
                        report.LineFeed(10);
                    }
                    report.LineFeed(5);
                }
            }
            report.SetFontPercent(100);
            // A group total prints only when positive, with a rule under the total column from 700
            // to 1000.
            if (entry.totalCents > 0) {
                report.SetColumns(QStringLiteral("L700;L150;R150"));
                report.LineFeed(5);
                report.PrintRow({entry.name, texts::total(), core::FormatMoneyCents(entry.totalCents)}, tfBold);
                report.Line(700, report.CursorY - 3, 3, 1000, report.CursorY - 3);
                report.LineFeed(10);
            }
            report.SetColumns(QString());
            report.LineFeed(20);
            if (newPage) {
                const core::Status saved = report.HtmlSavePart(GroupPageName(entry.code), entry.name, indexFileName);
                // A failed part save ends the exemplar before the index is written.
                if (!saved)
                    return;
            }
        }
        // Two groups with fees or more: the grand total, each member counted once.
        if (!newPage && pass.totalCents > 0 && pass.entriesWithFees > 1) {
            report.NeedSpace(10);
            report.PrintText(texts::grandTotal());
            report.PrintText(QStringLiteral(" ") + core::FormatMoneyCents(pass.totalCents, false, currency),
                             tfBold | tfUnderline);
            report.LineFeed(10);
        }
    }
    if (report.Cancelled())
        return;
    // The index is written once after all passes. A failure is reported with its full path under
    // HtmlTarget.
    if (!report.HtmlSaveIndex(indexFileName, report.HtmlTitle()))
        report.Fail(core::Error(core::Error::Failed, QDir(report.HtmlTarget).filePath(indexFileName) + u'\n'
                                                         + texts::cannotWrite())
                        .at(QDir(report.HtmlTarget).filePath(indexFileName)));
}

// ---- FeeBills

const QString FeeBills::Section = QStringLiteral("TFMemberFeeBill");

FeeBills::FeeBills(db::TDmoClub &dm) : FeePrintout(dm)
{
}

QString FeeBills::caption() const
{
    return QStringLiteral("Rechnungen Mitgliederbeiträge drucken");
}

void FeeBills::setupReport(TOxaReport &report)
{
    report.IniVarID = 1;
    report.IniVarSection = Section;
    report.Document.Name = QStringLiteral("Rechnung");
    report.Document.SetOptions(TDocumentOption::doCanSetMargins | TDocumentOption::doCanSetAddressPos);
    report.SetOptions(TPrnDlgOption::pdCanPreview);
}

void FeeBills::oneExemplar(TOxaReport &report)
{
    // Counts letters for the progress detail, which updates every 25 letters.
    m_bills = 0;
    // One letter per distinct unit, so a member in several groups gets a single bill.
    for (const FeeUnit &unit : m_data.distinctUnits()) {
        if (report.Cancelled())
            return;
        report.BeginLetter(unit.address());
        report.LineFeed(25);
        report.PrintText(texts::feeBillTitle(), tfBold);
        report.LineFeed(15);
        report.SetColumns(QStringLiteral("L300;L300;R150;R250"));
        for (qsizetype i = 0; i < unit.members.size(); ++i) {
            const FeeMember &m = unit.members.at(i);
            report.PrintCell(0, QStringLiteral("* ") + m.fullName);
            report.PrintCell(1, m.groupNames);
            report.PrintCell(2, core::FormatMoneyCents(m.cents));
            // The total prints only in the last member's row.
            if (i == unit.members.size() - 1)
                report.PrintCell(3, texts::total() + u' ' + core::FormatMoneyCents(unit.totalCents(), false, currency),
                                 tfBold);
            report.LineFeed(10);
        }
        report.SetColumns(QString());
        report.LineFeed(15);
        if (!message.isEmpty()) {
            if (fixedFont)
                report.SetPitch(TPitch::Fixed);
            // The cursor moves down 10 units for each unit of TextBlock's result.
            report.CursorY += 10 * report.TextBlock(0, report.CursorY, 0, message, 10, 1000);
            report.SetPitch(TPitch::Variable);
        }
        ++m_bills;
        if (m_bills % 25 == 0)
            report.status().setDetail(core::Format(texts::lettersDone(), m_bills));
    }
}

} // namespace zirmel::reports
