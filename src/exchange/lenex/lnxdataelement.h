// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxelement.h"
#include "exchange/lenex/lnxvalues.h"

#include "core/datevalue.h"
#include "swim/swimtime.h"

#include <QString>

namespace zirmel::exchange {

// An element that holds one text value (NAME, TIME, SPLIT ...). The typed readers and writers
// use the value encodings of lnxvalues.h.
class TLnxDataElement : public TLnxAbstractElement
{
public:
    const QString &Value() const { return m_value; }
    void SetValue(const QString &value) { m_value = value; }

    // Decimal; empty or not a number reads as 0.
    int AsInteger() const { return LnxToInteger(m_value); }
    void SetInteger(int value) { m_value = LnxFromInteger(value); }
    // Either "." or "," as the decimal separator; not a number reads as 0.
    double AsFloat() const { return LnxToDecimal(m_value); }
    // Hundredths of the currency unit.
    double AsAmount() const { return LnxToAmount(m_value); }
    void SetAmount(double amount) { m_value = LnxFromAmount(amount); }
    // "yyyymmdd"; an invalid date reads as not set, a date not set writes an empty value.
    core::DateValue AsDate() const { return LnxToDate(m_value); }
    void SetDate(core::DateValue date) { m_value = LnxFromDate(date); }
    // "hhnn" as the time-of-day fraction of a DateValue; 0 writes an empty value.
    core::DateValue AsClockTime() const { return LnxToClockTime(m_value); }
    void SetClockTime(core::DateValue time) { m_value = LnxFromClockTime(time); }
    // A swim time written with its kind letter ("V00h01:02.34"); 0 when the letter differs
    // from the kind asked for (any letter for lxkAny).
    swim::SwimTime AsSwimTime(SwimTimeKind kind) const { return LnxToSwimTime(kind, m_value); }
    void SetSwimTime(SwimTimeKind kind, swim::SwimTime time) { m_value = LnxFromSwimTime(kind, time); }

    void WriteTo(LenexWriter &out, int indent) override;

private:
    friend class TLnxAbstractElement;
    explicit TLnxDataElement(LenexTag tag) : TLnxAbstractElement(tag) {}

    QString m_value;
};

} // namespace zirmel::exchange
