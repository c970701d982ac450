#include <QTest>

#include "stats/numeric_text.h"
#include "test_registry.h"

class ParseNumberTest : public QObject {
    Q_OBJECT
private slots:
    void parseNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<int>("value");

        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("digits") << "300" << true << 300;
        QTest::newRow("plus") << "+12" << true << 12;
        QTest::newRow("minus") << "-5" << true << -5;
        QTest::newRow("minus zero") << "-0" << true << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        QTest::newRow("blank before") << " 12" << true << 12;
        QTest::newRow("blank after") << "12 " << true << 12;
        QTest::newRow("blanks around a sign") << "  -7  " << true << -7;
        QTest::newRow("dollar hex") << "$FF" << true << 255;
        QTest::newRow("dollar hex lower case") << "$ff" << true << 255;
        QTest::newRow("0x hex") << "0xFF" << true << 255;
        QTest::newRow("0X hex") << "0X1f" << true << 31;
        QTest::newRow("negative dollar hex") << "-$10" << true << -16;
        QTest::newRow("negative 0x hex") << "-0x10" << true << -16;
        QTest::newRow("plus dollar hex") << "+$7FFF" << true << 32767;
        QTest::newRow("int32 max") << "2147483647" << true << 2147483647;
        QTest::newRow("int32 min") << "-2147483648" << true << -2147483647 - 1;
        QTest::newRow("hex int32 max") << "$7FFFFFFF" << true << 2147483647;
        QTest::newRow("hex int32 min") << "-$80000000" << true << -2147483647 - 1;
        QTest::newRow("many leading zeros") << "000000000000000000000042" << true << 42;

        QTest::newRow("one above int32 max") << "2147483648" << false << 0;
        QTest::newRow("one below int32 min") << "-2147483649" << false << 0;
        QTest::newRow("hex above int32 max") << "$80000000" << false << 0;
        QTest::newRow("many digits") << "99999999999999999999999" << false << 0;
        QTest::newRow("wraps to a small number") << "4294967296" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blank") << " " << false << 0;
        QTest::newRow("plus alone") << "+" << false << 0;
        QTest::newRow("minus alone") << "-" << false << 0;
        QTest::newRow("trailing letter") << "12a" << false << 0;
        QTest::newRow("trailing letters") << "12abc" << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("dollar alone") << "$" << false << 0;
        QTest::newRow("0x alone") << "0x" << false << 0;
        QTest::newRow("not a hex digit") << "$G" << false << 0;
        QTest::newRow("hex digit in decimal") << "1F" << false << 0;
        QTest::newRow("blank inside") << "1 2" << false << 0;
        QTest::newRow("blank after sign") << "- 12" << false << 0;
        QTest::newRow("two signs") << "--1" << false << 0;
        QTest::newRow("sign after prefix") << "0x-1" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
    }
    void parseNumber() {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(int, value);
        const std::optional<std::int32_t> parsed = qm::stats::parseNumber(text.toStdString());
        QCOMPARE(parsed.has_value(), parses);
        if (parses)
            QCOMPARE(*parsed, value);
    }
};

QM_REGISTER_TEST(ParseNumberTest);
#include "numeric_text_test.moc"
