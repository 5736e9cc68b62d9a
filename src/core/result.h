// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace zirmel::core {

// What went wrong, already in the user's language, and where (any of the places may be empty).
struct Error
{
    enum Code {
        Failed = 1,     // an operation failed (file, database, network)
        BadInput,       // a file or a value of the user's is not what it should be
        NotFound,       // a file, row or key that must exist does not
        Cancelled,      // the user stopped a long job
        Assertion,      // a state ordinary use cannot reach; the message is a fixed German text
        Usage,          // wrong use of a command (the command line exits 2)
    };

    Code code = Failed;
    QString message;
    QString file;
    int line = 0;       // 1-based; 0 = not known
    QString record;     // record or element that failed
    QString field;      // field or attribute that failed

    Error() = default;
    Error(Code c, QString msg) : code(c), message(std::move(msg)) {}
    explicit Error(QString msg) : message(std::move(msg)) {}

    Error &at(QString fileName, int lineNo = 0)
    {
        file = std::move(fileName);
        line = lineNo;
        return *this;
    }

    // Message with its place, for the command line and logs: "file:line: record, field: message".
    QString describe() const;
};

// Either a value or an Error, in the spirit of std::expected (which GCC 12 lacks).
template <typename T>
class [[nodiscard]] Result
{
public:
    Result(const T &value) : m_data(std::in_place_index<0>, value) {}
    Result(T &&value) : m_data(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_data(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_data.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() & { return std::get<0>(m_data); }
    const T &value() const & { return std::get<0>(m_data); }
    T &&value() && { return std::get<0>(std::move(m_data)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    T valueOr(T fallback) const { return ok() ? value() : fallback; }

    const Error &error() const { return std::get<1>(m_data); }

private:
    std::variant<T, Error> m_data;
};

template <>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error &error() const { return *m_error; }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;

} // namespace zirmel::core
