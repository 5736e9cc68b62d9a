// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

namespace zirmel::db {

class TDmoClub;
class TOxaADOConnection;

// A group code: not empty, only 0-9, A-Z, Ä, Ö and Ü.
bool IsValidGroupCode(const QString &code);

// A member's GROUPS text with every code old replaced by new, and with a code removed; the
// separators the user typed stay as they were.
QString ReplaceGroupCode(const QString &groups, const QString &oldCode, const QString &newCode);
QString RemoveGroupCode(const QString &groups, const QString &code);

// What a choice frame shows for its held ids: the label, its hint, and the ids that still name
// a club or role (joined by ", ").
struct ChoiceCaption
{
    QString label;
    QString hint;
    QString ids;
};

// The rules of clubs, groups and roles that reach into the members: renaming and deleting
// carry the change into every member in one transaction; a club that relays, teams or clubs at
// meets still refer to is not deleted. The shared tables are read again afterwards.
class ClubRules
{
public:
    explicit ClubRules(TDmoClub &module);

    // Posts the current row of TblGroups (in edit or insert mode); when its code changed from
    // oldCode, the members' group lists follow. The number of members changed.
    core::Result<int> PostGroup(const QString &oldCode);
    // Posts a new group at sort code s; the groups from s on move down by one.
    core::Status PostNewGroup(int sortCode);
    // The sort code a new group gets: the current group's (1 without groups); after the last
    // group, with afterLast, one more.
    static int NewGroupSortCode(int currentSortCode, bool hasGroups, bool currentIsLast, bool afterLast);
    // Removes the group from every member and deletes it; the number of members changed.
    core::Result<int> DeleteGroup(const QString &code);

    // Members of the club lose it; registrations and record lists lose the reference; then the
    // club goes. Refused while relays, teams or clubs at meets refer to it.
    core::Status DeleteClub(int clubId);
    // Members lose the role in all three places; then the role goes.
    core::Status DeleteRole(int roleId);

    // The label of a club (clubs true) or role choice frame for an id list.
    ChoiceCaption ChoiceLabel(bool clubs, const QString &ids);
    // The member number is 0 or an existing member.
    core::Result<bool> LeaderValid(int memberId);

private:
    TDmoClub &m_module;
    TOxaADOConnection &m_connection;
};

} // namespace zirmel::db
