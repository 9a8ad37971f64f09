#pragma once

#include <QRandomGenerator>

// Where the games draw their random numbers. The windows seed one from the
// system; tests hand in a script of numbers and the command line a seed, so
// that a run can be repeated exactly.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number in 0 ... n - 1; 0 when n < 1.
    virtual int bounded(int n) = 0;
};

// The generator of QRandomGenerator from one seed: the same seed gives the
// same numbers on every machine.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint32 seed) : m_generator(seed) {}
    // Seeded from the system's random source.
    static quint32 systemSeed() { return QRandomGenerator::system()->generate(); }
    int bounded(int n) override { return n < 1 ? 0 : int(m_generator.bounded(quint32(n))); }

private:
    QRandomGenerator m_generator;
};
