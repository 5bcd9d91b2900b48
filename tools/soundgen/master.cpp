/*
 * Brings a finished sound to its final level in place. One-shots and loops share the saturation
 * and peak scaling, but differ in how they lose their offset: a one-shot must keep silent edges,
 * while a loop must not have its seam reshaped.
 */
#include "tools/soundgen/master.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace soundgen {
namespace {

constexpr double kFadeInSeconds = 0.002;
constexpr double kFadeOutSeconds = 0.012;
constexpr double kDrive = 1.4;

double peakOf(const Buffer& sound)
{
    double peak = 0.0;
    for (float s : sound)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

// Subtracts a multiple of a window that is zero at both ends, chosen so the mean becomes zero:
// the offset goes without moving the silent edges.
void removeDcKeepingEdges(Buffer& sound)
{
    // With one sample n would be zero, and with two the window has no usable area to divide by.
    if (sound.size() < 3)
        return;
    const double n = static_cast<double>(sound.size() - 1);
    std::vector<double> window(sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const double s = std::sin(kPi * static_cast<double>(i) / n);
        window[i] = s * s;
    }
    const double sum = std::accumulate(sound.begin(), sound.end(), 0.0);
    const double windowSum = std::accumulate(window.begin(), window.end(), 0.0);
    // For five samples the window is 0, 0.5, 1, 0.5, 0, with sum 2. If the samples add up to 0.4,
    // k is 0.2 and the subtraction removes exactly 0.4.
    const double k = sum / windowSum;
    for (std::size_t i = 0; i < sound.size(); ++i)
        sound[i] -= static_cast<float>(k * window[i]);
}

void fadeEdges(Buffer& sound)
{
    const std::size_t in = std::min(sound.size(), samplesFor(kFadeInSeconds));
    for (std::size_t i = 0; i < in; ++i)
        sound[i] *= static_cast<float>(static_cast<double>(i) / in);
    taper(sound, kFadeOutSeconds);
    if (!sound.empty())
        sound.back() = 0.0f;
}

void removeMean(Buffer& loop)
{
    if (loop.empty())
        return;
    const double mean = std::accumulate(loop.begin(), loop.end(), 0.0) / static_cast<double>(loop.size());
    for (float& s : loop)
        s -= static_cast<float>(mean);
}

} // namespace

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

void softClip(Buffer& sound, double drive)
{
    normalisePeak(sound, 0.0);
    // Dividing by this keeps a peak of 1 at 1, while 0.5 rises to about 0.68 at drive 1.4.
    const double norm = std::tanh(drive);
    for (float& s : sound)
        s = static_cast<float>(std::tanh(drive * s) / norm);
}

void normalisePeak(Buffer& sound, double peakDb)
{
    const double peak = peakOf(sound);
    if (peak <= 0.0)
        return;
    const double gain = dbToGain(peakDb) / peak;
    for (float& s : sound)
        s = static_cast<float>(s * gain);
}

void masterOneShot(Buffer& sound, double peakDb)
{
    // Fading comes first because saturation leaves zero at zero. Saturating a lopsided wave
    // creates a new offset, so that is removed afterwards, and the peak is set last because the
    // removal can shift it.
    fadeEdges(sound);
    softClip(sound, kDrive);
    removeDcKeepingEdges(sound);
    normalisePeak(sound, peakDb);
}

void masterLoop(Buffer& loop, double peakDb)
{
    // The first pass centres the wave before it is saturated; the second removes the offset that
    // saturation itself can add.
    removeMean(loop);
    softClip(loop, kDrive);
    removeMean(loop);
    normalisePeak(loop, peakDb);
}

} // namespace soundgen
