/*
 * Checks that parseJson accepts text right up to its limits on nesting, size and number of values,
 * and refuses text past them with an exact message. A _data method fills a table and Qt Test runs
 * the method of the same name once per row. Accepted rows compare the counted values, refused rows
 * the message of the JsonParseError. The last test passes limits of its own.
 */
#include "support/test_files.h"
#include "support/test_registry.h"
#include "utils/json_parse.h"

#include <QTest>

using testing_support::nestedJsonLists;

namespace {

// {"a":{"a":...{}}} with `levels` objects.
QByteArray nestedJsonObjects(int levels)
{
    // levels must be at least 1: 3 gives {"a":{"a":{}}}, two wrappers around an empty innermost
    // object.
    return QByteArray(R"({"a":)").repeated(levels - 1) + "{}" + QByteArray(levels - 1, '}');
}

} // namespace

class JsonParseTest : public QObject {
    Q_OBJECT

private slots:
    void acceptsWhatFitsTheLimits_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("values");
        // Containers count as values but keys do not: the outer object, "N", the inner object and
        // "t" make 4.
        QTest::newRow("object") << QByteArray(R"({"name":"N","fields":{"XMP.Title":"t"}})") << qint64(4);
        QTest::newRow("64 levels") << nestedJsonLists(64) << qint64(64);
        QTest::newRow("64 levels of objects") << nestedJsonObjects(64) << qint64(64);
        // 99,998 zeros, the last zero and the list itself make exactly 100,000.
        QTest::newRow("100000 values") << "[" + QByteArray("0,").repeated(99'998) + "0]" << qint64(100'000);
        QTest::newRow("largest double") << QByteArray("[1.7976931348623157e308]") << qint64(2);
    }

    void acceptsWhatFitsTheLimits()
    {
        QFETCH(QByteArray, text);
        // Starts at a count no row expects, so a count that was never written cannot pass for a
        // result.
        qint64 counted = -1;
        const auto json = parseJson(text, documentJsonLimits, &counted);
        QVERIFY(json.is_structured());
        QTEST(counted, "values");
    }

    void refusesWithAClearReason_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("65 levels") << nestedJsonLists(65) << "too deeply nested (more than 64 levels)";
        QTest::newRow("100000 levels") << nestedJsonLists(100'000) << "too deeply nested (more than 64 levels)";
        QTest::newRow("unclosed 100000 levels")
            << QByteArray(100'000, '[') << "too deeply nested (more than 64 levels)";
        QTest::newRow("deep inside an object")
            << R"({"name":"N","fields":{},"extra":)" + nestedJsonLists(1000) + "}"
            << "too deeply nested (more than 64 levels)";
        QTest::newRow("100001 values") << "[" + QByteArray("0,").repeated(100'000) + "0]" << "more than 100000 values";
        QTest::newRow("many empty lists")
            << "[" + QByteArray("[],").repeated(200'000) + "[]]" << "more than 100000 values";
        // The x characters alone fill 4 MiB, and the 8 bytes around them push the text over.
        QTest::newRow("past 4 MiB")
            << "{\"a\":\"" + QByteArray(4 * 1024 * 1024, 'x') + "\"}" << "larger than 4 MiB";
        // Out of a double's range: the library reports it as another kind of error than syntax.
        QTest::newRow("number too large") << QByteArray(R"({"a":1e400})") << "number overflow parsing '1e400'";
        QTest::newRow("syntax") << QByteArray(R"({"name":)")
                                << "parse error at line 1, column 9: syntax error while parsing value - "
                                   "unexpected end of input; expected '[', '{', or a literal";
    }

    void refusesWithAClearReason()
    {
        QFETCH(QByteArray, text);
        try {
            parseJson(text);
            QFAIL("the text was accepted");
        } catch (const JsonParseError& error) {
            QTEST(error.message(), "reason");
        }
    }

    // Each reader picks its own bounds; the depth bound holds for all of them.
    void limitsAreTheCallersChoice()
    {
        const JsonLimits small{.maxDepth = 2, .maxBytes = 20, .maxValues = 4};
        // Sits on two bounds at once: two levels deep, and two lists plus two numbers make 4
        // values. The next three calls each break one bound: 3 levels, 5 values, then 21 bytes
        // with the quotes.
        QCOMPARE(parseJson(QByteArray("[[1],2]"), small).dump(), std::string("[[1],2]"));
        QVERIFY_THROWS_EXCEPTION(JsonParseError, parseJson(QByteArray("[[[1]]]"), small));
        QVERIFY_THROWS_EXCEPTION(JsonParseError, parseJson(QByteArray("[1,2,3,4]"), small));
        QVERIFY_THROWS_EXCEPTION(JsonParseError, parseJson(QByteArray("\"" + QByteArray(19, 'x') + "\""), small));
        QCOMPARE(exifToolJsonLimits.maxDepth, 64);
        // About 4,000,000 bytes, so under 4 MiB, but more than 500,000 values: the default limits
        // refuse it for the count. The repeated key collapses into one member, which leaves A:B
        // and A:C.
        const QByteArray manyTags = "[{" + QByteArray("\"A:B\":1,").repeated(500'000) + "\"A:C\":2}]";
        QVERIFY_THROWS_EXCEPTION(JsonParseError, parseJson(manyTags));
        QCOMPARE(parseJson(manyTags, exifToolJsonLimits).front().size(), size_t(2));
    }
};

QUILLMAR_TEST(JsonParseTest);
#include "json_parse_test.moc"
