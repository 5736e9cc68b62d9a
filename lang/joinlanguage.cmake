# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
# Joins a language file: MESSAGES, then every file of FORMS, each ending with a line break.
# The file ends with an empty line, because the last section of a language file does not own
# the file's last line.
file(READ ${MESSAGES} text)
foreach(f ${FORMS})
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()
  file(READ ${f} part)
  string(APPEND text "${part}")
endforeach()
if(NOT text MATCHES "\n$")
  string(APPEND text "\n")
endif()
string(APPEND text "\n")
file(WRITE ${OUT}.tmp "${text}")
file(RENAME ${OUT}.tmp ${OUT})
