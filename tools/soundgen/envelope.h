// Envelopes: loudness (or any parameter) as a function of seconds since the note began.
#pragma once

namespace soundgen {

// Attack and release in seconds; decay is the time constant of the fall to the sustain level (0 to 1).
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level at `t` seconds for a note held `gateSeconds`; exactly 0 once the release is over.
    double at(double t, double gateSeconds) const;
    double lengthSeconds(double gateSeconds) const { return gateSeconds + release; }
};

// e^(-t / tau): a struck or plucked sound dying away.
double expDecay(double t, double tau);

// From v0 at t0 to v1 at t1, held outside; `exponential` glides evenly in pitch (v0, v1 > 0).
double ramp(double t, double t0, double t1, double v0, double v1, bool exponential = false);

// A quick linear rise from 0 to 1 over `seconds`: softens the very start of a hit.
double attack(double t, double seconds);

} // namespace soundgen
