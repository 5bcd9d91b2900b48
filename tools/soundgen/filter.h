// Filters. Cutoffs are in hertz and may change every sample.
#pragma once

namespace soundgen {

// State-variable filter (trapezoidal form): stays stable and quiet while its cutoff sweeps, which
// the whooshes, squishes and engine need.
class Svf {
public:
    struct Out {
        double low;
        double band; // peak gain 1 at the cutoff, whatever q is
        double high;
    };
    Out process(double x, double cutoffHz, double q = 0.707);

private:
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

// One-pole low-pass: a gentle 6 dB per octave smoothing.
class OnePole {
public:
    double lowpass(double x, double cutoffHz);
    double highpass(double x, double cutoffHz) { return x - lowpass(x, cutoffHz); }

private:
    double y_ = 0.0;
};

} // namespace soundgen
