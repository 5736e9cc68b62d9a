// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/recorddataset.h"

#include <memory>

namespace zirmel::results {

// The relay record entries (RRECORDS with their relays and meets).
class TRRecordDataSet : public TRecordDataSet
{
public:
    explicit TRRecordDataSet(db::TDmoClub &dm);
    ~TRRecordDataSet() override;

    int RelayId() const;
    int ClubId() const;
    // The club's short name, a blank and the sex name.
    QString TeamText() const;
    // The swimmers' names in leg order, joined with ", ".
    QString SwimmersText();

protected:
    QString columnsText() const override;
    QString tablesText() const override;
    QString joinText() const override;

private:
    std::unique_ptr<db::TOxaADODataset> m_swimmers;
};

} // namespace zirmel::results
