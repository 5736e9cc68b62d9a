// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zirmel::cli {

using core::Error;

namespace {

// Process-wide switch that TranslatedMessage reads; it starts off, so messages pass through
// unchanged until setMessagesFromLanguageFile(true) is called.
bool translatedMessages = false;

// The library's messages that TranslatedMessage knows, with their English wording.
struct KnownMessage
{
    core::TextId id;
    const char16_t *english;
};
// TranslatedMessage stops at the first entry whose pattern matches, so the order matters when two
// texts could match the same message; an English text must equal the library's wording apart from
// its placeholders, or that message passes untranslated.
const KnownMessage knownMessages[] = {
    {core::text::CliDatabaseMissing, u"The database file does not exist: %s"},
    {core::text::CliDatabaseLocked, u"The database is locked by another program (%s)."},
    {core::text::CliDatabaseUnreadable, u"The file cannot be read as a database: %s (%s)"},
    {core::text::CliNotADatabase, u"The file is not a Zirmel database (not a SQLite database file): %s"},
    {core::text::CliDatabaseWriteProtected, u"The database file is write-protected: %s"},
};

// The English text as a pattern: %s and %d stand for any text.
QRegularExpression patternOf(const QString &english)
{
    static const QRegularExpression placeholder(QStringLiteral("%[sd]"));
    QStringList pieces;
    // The text is split at each %s or %d and every piece is escaped, e.g. "The database file does
    // not exist: %s" gives the pieces "The database file does not exist: " and "", which join to
    // ^The database file does not exist: (.*)$.
    for (const QString &piece : english.split(placeholder))
        pieces << QRegularExpression::escape(piece);
    // The anchors make the pattern match the whole message only, and DotMatchesEverythingOption
    // lets a captured part span line breaks.
    return QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral("(.*)")) + QStringLiteral("$"),
                              QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

void setMessagesFromLanguageFile(bool on)
{
    translatedMessages = on;
}

bool messagesFromLanguageFile()
{
    return translatedMessages;
}

QString TranslatedMessage(const QString &message)
{
    if (!translatedMessages)
        return message;
    for (const KnownMessage &known : knownMessages) {
        // The pattern is built again for every known message on every call.
        const QRegularExpressionMatch m = patternOf(QString::fromUtf16(known.english)).match(message);
        if (!m.hasMatch())
            continue;
        QVariantList args;
        // Each captured part is itself passed through TranslatedMessage, so a known message held
        // inside another, e.g. in the parts of "%s (%s)", is translated too; the parts then fill
        // the translated text in their order.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            args << TranslatedMessage(m.captured(i));
        return core::FormatText(core::GetText(known.id), args);
    }
    // A message that matches no pattern comes back as it was.
    return message;
}

// Only the message is translated; the error's code still picks the exit status: Usage gives
// ExitUsage, any other code ExitFailure.
int Context::fail(const Error &error)
{
    Error shown = error;
    shown.message = TranslatedMessage(error.message);
    err << "zirmel-cli: " << shown.describe() << Qt::endl;
    return error.code == Error::Usage ? ExitUsage : ExitFailure;
}

int Context::usageError(const QString &message)
{
    return fail(Error(Error::Usage, message));
}

core::Result<QString> Context::requireDb() const
{
    if (dbPath.isEmpty())
        return Error(Error::Usage, Message(core::text::CliNeedsDb, QStringLiteral("this command needs --db FILE")));
    return dbPath;
}

void Registry::add(Command command)
{
    m_commands.append(std::move(command));
}

// Linear search that returns the first command with that exact name, or nullptr; the pointer
// points into m_commands.
const Command *Registry::find(const QString &name) const
{
    for (const Command &c : m_commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Returns *this so that declarations can be chained.
Options &Options::flag(const QString &name)
{
    m_flags << name;
    return *this;
}

Options &Options::value(const QString &name)
{
    m_valueNames << name;
    return *this;
}

Options &Options::positional(int min, int max)
{
    m_min = min;
    m_max = max;
    return *this;
}

core::Status Options::parse(const QStringList &args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Help is noted wherever it appears and, further down, skips the argument count checks.
        if (a == u"--help" || a == u"-h") {
            m_help = true;
            continue;
        }
        // A bare "--" and single-dash words other than -h fall through and become positional
        // arguments.
        if (a.startsWith(u"--") && a.size() > 2) {
            QString name = a.mid(2);
            QString inlineValue;
            // Splits at the first '=', e.g. "--format=a=b" gives the name "format" and the value
            // "a=b".
            const qsizetype eq = name.indexOf(u'=');
            const bool hasInline = eq >= 0;
            if (hasInline) {
                inlineValue = name.mid(eq + 1);
                name.truncate(eq);
            }
            // A flag given with "=value" is accepted only if the same name is also a value option;
            // otherwise it is an unknown option.
            if (m_flags.contains(name) && !hasInline) {
                m_values.insert(name, QStringLiteral("1"));
            } else if (m_valueNames.contains(name)) {
                if (!hasInline && i + 1 >= args.size())
                    return Error(Error::Usage, Message(core::text::CliOptionNeedsValue, QStringLiteral("option %s needs a value"),
                                                       QString(QStringLiteral("--") + name)));
                // Without an inline value the next argument is taken and skipped; m_values keeps
                // the last value of a repeated option, while m_all keeps all of them in order.
                const QString value = hasInline ? inlineValue : args.at(++i);
                m_values.insert(name, value);
                m_all[name].append(value);
            } else {
                return Error(Error::Usage, Message(core::text::CliUnknownOption, QStringLiteral("unknown option: %s"), a));
            }
            continue;
        }
        m_args << a;
    }
    if (m_help)
        return {};
    if (m_args.size() < m_min)
        return Error(Error::Usage, Message(core::text::CliMissingArgument, QStringLiteral("missing argument")));
    // Names the first argument beyond the allowed count, the one at index m_max.
    if (m_args.size() > m_max)
        return Error(Error::Usage,
                     Message(core::text::CliUnexpectedArgument, QStringLiteral("unexpected argument: %s"), m_args.at(m_max)));
    return {};
}

// An absent option gives the fallback; text that QString::toInt rejects, including numbers beyond
// the int range, is a usage error.
core::Result<int> Options::getInt(const QString &name, int fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    const int v = get(name).toInt(&ok);
    if (!ok)
        return Error(Error::Usage, Message(core::text::CliNeedsWholeNumber, QStringLiteral("--%s needs a whole number, not \"%s\""),
                                           name, get(name)));
    return v;
}

namespace {

// A spreadsheet takes a cell that begins with one of = + - @ tab or CR for a formula (which may
// run a command); a leading apostrophe makes it text. Plain numbers ("-5", "-1.5") stay as they
// are: a spreadsheet reads them as numbers, nothing more.
QString neutralisedCell(const QString &field)
{
    // Empty fields and fields whose first character is not one of the six listed come back
    // unchanged.
    if (field.isEmpty() || !QStringView(u"=+-@\t\r").contains(field.front()))
        return field;
    // Keeps "-5", "+1.5e3" and "-.5" as they are, while "-A1" or "=1+1" gain a leading apostrophe,
    // e.g. "'=1+1".
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (number.match(field).hasMatch())
        return field;
    return u'\'' + field;
}

} // namespace

QString csvField(const QString &text)
{
    const QString field = neutralisedCell(text);
    // Quoting is triggered only by a comma, a double quote, CR or LF; a tab alone does not need
    // it.
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString quoted = field;
    // Inner quotes are doubled, e.g. say "hi" becomes "say ""hi""".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void writeCsvRow(QTextStream &out, const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &f : fields)
        quoted << csvField(f);
    out << quoted.join(u',') << '\n';
}

// With no arguments the usage goes to err with ExitUsage; --help as the verb or among the later
// arguments prints it to out with ExitOk and runs nothing.
int runVerb(Context &ctx, const QStringList &args, const QString &usage, std::initializer_list<Verb> verbs,
            const QString &unknownVerb)
{
    if (args.isEmpty() || args.first() == u"--help") {
        (args.isEmpty() ? ctx.err : ctx.out) << usage << Qt::endl;
        return args.isEmpty() ? ExitUsage : ExitOk;
    }
    const QString verb = args.first();
    const QStringList rest = args.mid(1);
    if (rest.contains(QStringLiteral("--help"))) {
        ctx.out << usage << Qt::endl;
        return ExitOk;
    }
    // The verb's name must match exactly, and the verb receives the remaining arguments without
    // the verb itself.
    for (const Verb &v : verbs)
        if (verb == QLatin1String(v.name))
            return v.run(ctx, rest);
    // unknownVerb.arg(verb) fills its lowest-numbered %N placeholder with the word that was given.
    return ctx.usageError(unknownVerb.arg(verb));
}

void writeJson(QTextStream &out, const QJsonValue &value)
{
    // Arrays are written as arrays; any other value goes through toObject, which for a value that
    // is not an object gives an empty object.
    QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << QString::fromUtf8(doc.toJson(QJsonDocument::Compact)) << '\n';
}

} // namespace zirmel::cli
