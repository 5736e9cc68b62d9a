// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lenexwriter.h"

namespace zirmel::exchange {

void TLnxDataElement::WriteTo(LenexWriter &out, int indent)
{
    out.DataLine(indent, *this, m_value);
}

} // namespace zirmel::exchange
