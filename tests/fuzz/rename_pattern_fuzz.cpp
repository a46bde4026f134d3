// A rename pattern with the values it is applied to. The input's lines are the pattern, the
// title, the extension, then "key=value" metadata entries. The pattern is also read as a
// template value, and its code replacements expanded.
#include "fuzz_target.h"
#include "utils/code_replacements.h"
#include "utils/rename_pattern.h"
#include "utils/token_evaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QList<QByteArray> lines = fuzzing::bytesOf(data, size).split('\n');
    RenamePatternInput input{
        .date = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589)),
        .extension = lines.size() > 2 ? QString::fromUtf8(lines[2]) : QStringLiteral(".jpg"),
        .metadata = {},
        .pattern = QString::fromUtf8(lines[0]),
        .sequence = int(size % 100'000),
        .title = lines.size() > 1 ? QString::fromUtf8(lines[1]) : QString(),
    };
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf('=');
        input.metadata[QString::fromUtf8(lines[i].left(equals))] =
            equals < 0 ? QString() : QString::fromUtf8(lines[i].mid(equals + 1));
    }
    (void)applyRenamePattern(input);
    const TokenContext context{.use = TokenUse::templateValue,
                               .now = input.date,
                               .taken = input.date,
                               .numbers = SequenceNumbers::allEqual(input.sequence),
                               .fileName = input.title,
                               .folder = input.extension,
                               .metadata = &input.metadata};
    (void)evaluateTokenText(input.pattern, context);
    (void)expandCodes(input.pattern, input.metadata);
    (void)sanitize(input.title);
    return 0;
}
