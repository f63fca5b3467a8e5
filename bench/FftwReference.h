// The outside reference the FFT benchmarks time beside the engine: FFTW plans of one
// length (complex dft, real r2c and r2hc; MEASURE and ESTIMATE) on one data set.
#pragma once
#include <fftw3.h>

namespace kbench {

// Data::Re(k), Data::Im(k) give the data (ri holds the real parts too).
template <class Data>
struct Fftw {
    int n;
    fftw_complex *ci, *co, *rc;
    double *ri, *ro;
    fftw_plan pc, pr, ph, pcE, prE, phE;
    explicit Fftw(int n) : n(n)
    {
        ci = fftw_alloc_complex(n);
        co = fftw_alloc_complex(n);
        rc = fftw_alloc_complex(n / 2 + 1);
        ri = fftw_alloc_real(n);
        ro = fftw_alloc_real(n);
        pc = fftw_plan_dft_1d(n, ci, co, FFTW_FORWARD, FFTW_MEASURE);
        pr = fftw_plan_dft_r2c_1d(n, ri, rc, FFTW_MEASURE);
        ph = fftw_plan_r2r_1d(n, ri, ro, FFTW_R2HC, FFTW_MEASURE);
        pcE = fftw_plan_dft_1d(n, ci, co, FFTW_FORWARD, FFTW_ESTIMATE);
        prE = fftw_plan_dft_r2c_1d(n, ri, rc, FFTW_ESTIMATE);
        phE = fftw_plan_r2r_1d(n, ri, ro, FFTW_R2HC, FFTW_ESTIMATE);
        // Filled after planning: MEASURE overwrites its arrays.
        for (int k = 0; k < n; ++k) {
            ci[k][0] = ri[k] = Data::Re(k);
            ci[k][1] = Data::Im(k);
        }
    }
    ~Fftw()
    {
        for (fftw_plan p : {pc, pr, ph, pcE, prE, phE}) fftw_destroy_plan(p);
        for (void* p : {(void*)ci, (void*)co, (void*)rc, (void*)ri, (void*)ro}) fftw_free(p);
    }
    Fftw(const Fftw&) = delete;
    Fftw& operator=(const Fftw&) = delete;
    void Cx() { fftw_execute(pc); }
    void R2c() { fftw_execute(pr); }
    void R2hc() { fftw_execute(ph); }
    void CxE() { fftw_execute(pcE); }
    void R2cE() { fftw_execute(prE); }
    void R2hcE() { fftw_execute(phE); }
};

}  // namespace kbench
