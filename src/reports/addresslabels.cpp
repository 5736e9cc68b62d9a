// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/addresslabels.h"

#include "db/dmoclub.h"
#include "db/membertexts.h"
#include "reports/detail/reportmath.h"
#include "reports/toxareport.h"

namespace zirmel::reports {

const QString AddressLabels::Section = QStringLiteral("TFMemberAddressLabel");

AddressLabels::AddressLabels(db::TDmoClub &dm) : m_dm(dm), m_table(dm)
{
}

AddressLabels::~AddressLabels() = default;

QString AddressLabels::caption() const
{
    return QStringLiteral("Adressetiketten drucken");
}

void AddressLabels::setupReport(TOxaReport &report)
{
    // The base setup runs first, then the settings are tied to variable 1 of this list's section.
    LabelList::setupReport(report);
    report.IniVarID = 1;
    report.IniVarSection = Section;
}

// The collect age is handed to the table on every call. Without a pending rebuild the existing
// selection is only counted. A filter takes precedence over the reference choice, and the rebuild
// flag is cleared only on success, so a failed run is tried again next time.
core::Result<db::TMemberTable::TRunResult> AddressLabels::BuildSelection(core::Progress *progress)
{
    m_table.collectAge = options.choice.collectAge;
    if (!m_rebuild)
        return db::TMemberTable::TRunResult{m_table.count(), QString(), false};
    core::Result<db::TMemberTable::TRunResult> run = options.choice.filter
        ? m_table.RunFilter(*options.choice.filter, progress)
        : m_table.Run(options.choice.reference, progress);
    if (run)
        m_rebuild = false;
    return run;
}

// Placement and sheet count are reset so placed() and sheets() describe only this run.
void AddressLabels::initReport(TOxaReport &report)
{
    LabelList::initReport(report);
    m_placed.clear();
    m_sheets = 0;
    m_skipFirst = options.skipFirst;
    // A test page reads no member.
    if (report.Mode() == ReportMode::TestPage)
        return;
    // A failed selection is handed to the report as its failure.
    if (core::Result<db::TMemberTable::TRunResult> run = BuildSelection(&report.status()); !run)
        report.Fail(run.error());
}

// Builds every label up front in pass, entry and member order; NextLabel then hands them out one
// by one.
void AddressLabels::FirstLabel(TOxaReport &report)
{
    (void)report;
    m_units.clear();
    m_next = 0;
    m_unit = nullptr;
    const bool newPage = m_table.newPagePerGroup();
    const bool upper = m_dm.upperCaseNames;
    m_table.StartPasses();
    bool firstOfRun = true;
    while (m_table.NextPass()) {
        for (bool entry = m_table.FirstEntry(); entry; entry = m_table.NextEntry()) {
            bool firstOfGroup = true;
            for (bool member = m_table.FirstMember(); member; member = m_table.NextMember()) {
                Unit unit;
                QStringList firstNames;
                // Each family member found adds its id and first name; the loop ends with the
                // entry's member current again.
                while (m_table.NextFamilyMember()) {
                    unit.ids << m_table.currentMemberId();
                    firstNames << m_table.members().asString(QStringLiteral("FIRSTNAME"));
                }
                // The entry's member is current again: its address stands for the household.
                const db::MemberAddress address = db::MemberAddress::from(m_table.members());
                // With at most one family member the label carries only the entry's member and a
                // full address block.
                if (unit.ids.size() <= 1) {
                    unit.ids = {m_table.currentMemberId()};
                    unit.address = db::AddressBlock(address, true, options.defaultCountry, upper);
                } else {
                    // A household label names the first names and one last name on a line above
                    // the block: first names A and B with last name C give "A, B C", upper-cased
                    // last name when names are printed upper-case.
                    unit.address = firstNames.join(QStringLiteral(", ")) + u' '
                        + (upper ? address.lastName.toUpper() : address.lastName) + QStringLiteral("\r\n")
                        + db::AddressBlock(address, false, options.defaultCountry, upper);
                }
                // Only the first unit of a group asks for a new sheet, and never the first unit of
                // the run, so the first sheet does not start with a page break.
                unit.newGroup = newPage && firstOfGroup && !firstOfRun;
                firstOfGroup = false;
                firstOfRun = false;
                m_units << unit;
            }
        }
    }
}

bool AddressLabels::NextLabel(TOxaReport &report)
{
    if (m_next >= m_units.size())
        return false;
    // m_unit points into m_units and stays valid until the next FirstLabel clears the list.
    m_unit = &m_units.at(m_next++);
    if (m_unit->newGroup)
        report.EndPage(true);
    return true;
}

QString AddressLabels::LabelText()
{
    if (!m_unit)
        return QString();
    // The leading empty line leaves room for the small sender and id line drawn in LabelDrawn.
    if (options.memberIds || !options.sender.isEmpty())
        return QStringLiteral("\r\n") + m_unit->address;
    return m_unit->address;
}

void AddressLabels::LabelDrawn(TOxaReport &report, int x, int y, int width)
{
    if (m_unit) {
        // m_sheets ends as the highest page number that carried a label.
        m_placed.append({report.PageNumber, m_column, m_row, m_unit->ids});
        m_sheets = qMax(m_sheets, report.PageNumber);
    }
    if (!options.memberIds && options.sender.isEmpty())
        return;
    const int size = geometry().fontSize;
    // The header line uses four fifths of the label font, for example 10 becomes 8; the size is
    // restored at the end.
    report.SetFontSize(detail::mulDiv(size, 4, 5));
    report.TextAt(x, y, tfLeft, options.sender);
    if (options.memberIds && m_unit) {
        QStringList ids;
        for (int id : m_unit->ids)
            ids << QString::number(id);
        report.TextAt(x + width, y, tfRight, ids.join(u','));
    }
    // A rule under the header line separates it from the address.
    report.Line(x, y + 6, 1, x + width, y + 6);
    report.SetFontSize(size);
}

} // namespace zirmel::reports
