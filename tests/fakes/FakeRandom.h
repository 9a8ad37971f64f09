#pragma once

#include "common/RandomSource.h"

#include <QList>

// Hands out the numbers of a script (each taken modulo the bound asked
// for), then 0, or the numbers of `after` when set; records every bound
// asked for.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(QList<int> script = {}) : numbers(std::move(script)) {}
    int bounded(int n) override {
        bounds << n;
        if (n < 1)
            return 0;
        if (numbers.isEmpty() && after)
            return after->bounded(n);
        const int v = numbers.isEmpty() ? 0 : numbers.takeFirst();
        return ((v % n) + n) % n;
    }
    QList<int> numbers;
    QList<int> bounds;
    RandomSource* after = nullptr;
};
