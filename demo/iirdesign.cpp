/*
 * Designs a bandpass filter, runs three tones through it block by block, and compares the power
 * inside and outside the band before and after. The coefficients from the design go unchanged into
 * the filter, while a separate state array carries its memory from block to block. The power comes
 * from a direct discrete Fourier sum over the last second of input and output.
 */
#include <cmath>
#include <cstdio>
#include <vector>

#include "Demo.h"
#include "kestrel/types.h"
#include "quillon_host.h"

namespace {

typedef errnum (*BWCoefsFn)(floatnum*, floatnum*, floatnum*, intnum*, intnum*, FlNum1DH, FlNum1DH, errnum*);
typedef errnum (*Filter2Fn)(FlNum1DH, intnum*, FlNum1DH, FlNum1DH, FlNum1DH, JXBoolean*, errnum*);

const double kPi = 3.141592653589793;

// Power of x (fs = 1 Hz per bin over its length) inside [lo, hi] Hz and outside it.
void BandPower(const std::vector<double>& x, double fs, double lo, double hi, double* in, double* out)
{
    const size_t n = x.size();
    *in = *out = 0;
    // For real input the bins above n/2 mirror those below, so half the spectrum is enough.
    for (size_t k = 0; k <= n / 2; ++k) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            // Taking k * i modulo n leaves the angle equivalent but below one turn, which keeps
            // the sine and cosine arguments small and accurate.
            re += x[i] * std::cos(2 * kPi * double(k * i % n) / n);
            im -= x[i] * std::sin(2 * kPi * double(k * i % n) / n);
        }
        const double f = k * fs / n;
        // Each bin counts twice for its mirror image, except zero and, for even n, n/2, which have
        // none. A unit sine on a bin has magnitude n/2, so its power is 2 * (n^2 / 4) / n^2 = 0.5.
        const double p = (k == 0 || 2 * k == n ? 1.0 : 2.0) * (re * re + im * im) / (double(n) * n);
        (f >= lo && f <= hi ? *in : *out) += p;
    }
}

void Run(void* lib)
{
    auto bwcoefs = demo::Entry<BWCoefsFn>(lib, "BWCoefs");
    auto filter2 = demo::Entry<Filter2Fn>(lib, "IIR_Filter2");

    // A bandpass of order 4 (eight poles) from 120 to 260 Hz at fs = 1000 Hz: the plain
    // entry point gives fourth-order stages.
    floatnum fs = 1000, fl = 120, fh = 260;
    intnum order = 4, type = 2;
    errnum err = 0;
    FlNum1DH aH = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    FlNum1DH bH = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    FlNum1DH sH = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 0));
    // Eight poles make two stages of order four, hence 8 a and 10 b coefficients.
    bwcoefs(&fs, &fl, &fh, &order, &type, aH, bH, &err);
    std::printf("BWCoefs bandpass 120-260 Hz, order 4: %d + %d coefficients, %d fourth-order stages (code %d)\n",
                (*aH)->dimSize, (*bH)->dimSize, (*aH)->dimSize / 4, err);
    for (int32 k = 0; k < (*aH)->dimSize / 4; ++k) {
        std::printf("  stage %d  a:", k);
        // A stage has four a values but five b values, because the leading a of 1 is not stored;
        // hence the strides 4 and 5.
        for (int i = 0; i < 4; ++i) std::printf(" %+.6f", (*aH)->elt[4 * k + i]);
        std::printf("  b:");
        for (int i = 0; i < 5; ++i) std::printf(" %+.6f", (*bH)->elt[5 * k + i]);
        std::printf("\n");
    }

    // Tones at 50, 190 and 400 Hz, filtered in blocks of 250 samples with the state
    // carried; the power is measured over the last second, after the transient.
    const int n = 2000;
    std::vector<double> x(n), y;
    for (int i = 0; i < n; ++i)
        x[i] = std::sin(2 * kPi * 50 * i / fs) + std::sin(2 * kPi * 190 * i / fs) + std::sin(2 * kPi * 400 * i / fs);
    // This must match the design: 1 is passed for fourth-order stages, where the second-order
    // example passes 0.
    intnum stageType = 1;
    for (int at = 0; at < n; at += 250) {
        FlNum1DH blk = static_cast<FlNum1DH>(qhNewArray1D(kHostTypeDouble, 250));
        for (int i = 0; i < 250; ++i) (*blk)->elt[i] = x[at + i];
        // Only the first block starts from rest; clearing the state at every block would bring the
        // transient back every 250 samples.
        JXBoolean keep = at == 0 ? 0 : 1;
        filter2(blk, &stageType, aH, bH, sH, &keep, &err);
        // The output replaces the input in blk, so it is copied out before the block is freed.
        y.insert(y.end(), (*blk)->elt, (*blk)->elt + (*blk)->dimSize);
        qhFreeArray(blk);
    }
    std::printf("IIR_Filter2 in 8 blocks of 250 samples (code %d)\n", err);
    double inBefore, outBefore, inAfter, outAfter;
    // 1000 samples at 1000 Hz put the bins 1 Hz apart, so the tones at 50, 190 and 400 Hz fall
    // exactly on bins and none leaks across a band edge.
    BandPower(std::vector<double>(x.end() - 1000, x.end()), fs, fl, fh, &inBefore, &outBefore);
    BandPower(std::vector<double>(y.end() - 1000, y.end()), fs, fl, fh, &inAfter, &outAfter);
    std::printf("  power in 120-260 Hz:  before %.6f  after %.6f  (the 190 Hz tone, 0.5)\n", inBefore, inAfter);
    // Before filtering this is 1.0, 0.5 from each tone; the remainder is printed in exponent form
    // because it may be very small.
    std::printf("  power outside:        before %.6f  after %.3e (the 50 and 400 Hz tones)\n", outBefore, outAfter);

    qhFreeArray(aH);
    qhFreeArray(bH);
    qhFreeArray(sH);
}

}  // namespace

DEMO_SECTION("60 IIR design", Run);
