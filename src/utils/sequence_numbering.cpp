/*
 * Works out the counter numbers of a whole batch and inspects the counters a text uses.
 * sequenceNumbersFor makes one pass for each pair of scope and order, and each pass fills one
 * field of SequenceNumbers at the photo's batch index. The two checks on a text get their counters
 * from countersOf, and the overflow check also needs the numbers worked out beforehand.
 */
#include "utils/sequence_numbering.h"

#include "utils/token_parser.h"
#include "utils/token_table.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

// Numbers the photos `order` lists, starting again at 1 for every new key.
template <typename KeyOf>
void numberIn(const std::vector<int>& order, KeyOf keyOf, const std::function<void(int, int)>& assign)
{
    // A key not seen before starts at 0 and is raised before use, so folders a, b, a get 1, 1, 2.
    QHash<QString, int> counts;
    for (const int index : order)
        assign(index, ++counts[keyOf(index)]);
}

QList<CounterForm> countersOf(const QString& text, TokenUse use)
{
    QList<CounterForm> counters;
    const ParsedTokens parsed = parseTokens(text, use);
    for (const TokenPart& part : parsed.parts) {
        // Fallback alternatives are searched too, since any of them may supply the value.
        for (const TokenAlternative& alternative : part.alternatives) {
            if (!alternative.definition || alternative.definition->name != u"sequence")
                continue;
            // A bare {sequence} counts with the default form; one whose argument cannot be read is
            // left out.
            if (!alternative.hasArgument)
                counters << CounterForm{};
            else if (const auto counter = parseCounterForm(alternative.argument))
                counters << *counter;
        }
    }
    return counters;
}

} // namespace

QList<SequenceNumbers> sequenceNumbersFor(const QList<NumberedPhoto>& photos)
{
    const int count = int(photos.size());
    QList<SequenceNumbers> numbers(count);
    std::vector<int> batchOrder(count);
    std::iota(batchOrder.begin(), batchOrder.end(), 0);
    std::vector<int> takenOrder = batchOrder;
    std::stable_sort(takenOrder.begin(), takenOrder.end(), [&](int a, int b) {
        const QDateTime& first = photos[a].taken;
        const QDateTime& second = photos[b].taken;
        // Validity is compared first, so times are compared only when both are valid. Two photos
        // without a time count as equal, which keeps the ordering strict, as the sort requires,
        // and leaves them in batch order.
        if (first.isValid() != second.isValid())
            return first.isValid();
        return first.isValid() && first < second;
    });
    const auto dayOf = [&](int index) {
        const QDateTime& taken = photos[index].taken;
        return taken.isValid() ? taken.date().toString(Qt::ISODate) : QString();
    };
    const auto folderOf = [&](int index) { return photos[index].folder; };
    // One key for all photos makes a single run through the whole batch.
    const auto batchOf = [](int) { return QString(); };
    numberIn(batchOrder, batchOf, [&](int i, int n) { numbers[i].batch = n; });
    numberIn(takenOrder, batchOf, [&](int i, int n) { numbers[i].batchByTaken = n; });
    numberIn(batchOrder, dayOf, [&](int i, int n) { numbers[i].day = n; });
    numberIn(takenOrder, dayOf, [&](int i, int n) { numbers[i].dayByTaken = n; });
    numberIn(batchOrder, folderOf, [&](int i, int n) { numbers[i].folder = n; });
    numberIn(takenOrder, folderOf, [&](int i, int n) { numbers[i].folderByTaken = n; });
    return numbers;
}

bool usesScopedCounters(const QString& text, TokenUse use)
{
    const QList<CounterForm> counters = countersOf(text, use);
    return std::any_of(counters.begin(), counters.end(), [](const CounterForm& counter) {
        return counter.byTaken || counter.scope != CounterScope::batch;
    });
}

std::optional<QString> counterOverflowWarning(const QString& text, TokenUse use,
                                              const QList<SequenceNumbers>& numbers)
{
    for (const CounterForm& counter : countersOf(text, use)) {
        if (counter.width <= 1 || counter.width >= 10)
            continue; // no padding to outgrow, or more digits than any batch reaches
        qint64 highest = 0;
        // Photo n shows start - 1 + n: with start 5 the third photo shows 7. Widening start to 64
        // bits before the arithmetic keeps a large start from overflowing int.
        for (const SequenceNumbers& photo : numbers)
            highest = std::max(highest, qint64(counter.start) - 1 + photo.number(counter.scope, counter.byTaken));
        // Ten to the power of width is the first number that is too wide: width 3 gives 1000, so
        // 999 still fits.
        qint64 widest = 1;
        for (int digit = 0; digit < counter.width; ++digit)
            widest *= 10;
        if (highest >= widest) {
            return QCoreApplication::translate("SequenceNumbering",
                                               "The counter of width %1 reaches %2: numbers past %3 get more "
                                               "digits and the names no longer sort in order. Use a wider counter.")
                .arg(counter.width)
                .arg(highest)
                .arg(widest - 1);
        }
    }
    return std::nullopt;
}
