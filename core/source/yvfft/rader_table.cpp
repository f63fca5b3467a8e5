// Filling in a new plan: the factor list, the dispatch slots of its kernel-radix
// factors, and every constant table its steps read (stage twiddles, direct-prime
// cosine/sine tables, Rader permutations, nested plans and kernel spectra).
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "utility/ErrorCodes.h"
#include "utility/ZEBMemoryAllocate.h"
#include "yvfft/yvfft_kernels.h"
#include "yvfft/yvfft_steps.h"

namespace {

const floatnum kTwoPi = 6.283185307179586;

template <class T>
T* AllocArray(int64_t count)
{
    return static_cast<T*>(yvfft_PlanAlloc(sizeof(T) * (size_t)(count > 0 ? count : 1)));
}

// e^(-i k theta) step: alpha = 2 sin^2(k theta / 2), beta = -sin(k theta).
inline void RotationStep(double kTheta, floatnum* alpha, floatnum* beta)
{
    floatnum s = std::sin(kTheta / 2);
    *alpha = s * (s + s);
    *beta = -std::sin(kTheta);
}

inline void Rotate(floatnum* re, floatnum* im, floatnum alpha, floatnum beta)
{
    floatnum r = *re, i = *im;
    *re = r - (i * beta + r * alpha);
    *im = i - (i * alpha - r * beta);
}

errnum init_table_constants(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_preCompute* c = static_cast<yvfft_preCompute*>(yvfft_PlanAlloc(sizeof(yvfft_preCompute)));
        if (!c) {
            for (sizenum j = 0; j < i; ++j) {
                yvfft_PlanFree(tbl->constants[j]);
                tbl->constants[j] = nullptr;
            }
            return kx::kOutOfMemoryErr;
        }
        *c = yvfft_preCompute{};
        tbl->constants[i] = c;
    }
    return 0;
}

errnum create_twiddle_factors(yvfft_table* tbl)
{
    sizenum L = tbl->n;
    for (sizenum i = 0; i + 1 < tbl->nFact; ++i) {
        const floatnum theta = kTwoPi / L;
        const sizenum r = tbl->factor[i];
        L /= r;
        const sizenum m = L;
        const int64_t count = (int64_t)(m - 1) * (r - 1);
        yvfft_preCompute* c = tbl->constants[i];
        c->twiRe = AllocArray<floatnum>(count);
        c->twiIm = AllocArray<floatnum>(count);
        if (!c->twiRe || !c->twiIm) return kx::kOutOfMemoryErr;
        for (sizenum k = 1; k < r; ++k) {
            floatnum alpha, beta;
            RotationStep(k * theta, &alpha, &beta);
            floatnum re = 1.0 - alpha, im = beta;
            floatnum* pr = c->twiRe + (k - 1);
            floatnum* pi = c->twiIm + (k - 1);
            for (sizenum j = 1; j < m; ++j) {
                if (j > 1) Rotate(&re, &im, alpha, beta);
                *pr = re;
                *pi = im;
                pr += r - 1;
                pi += r - 1;
            }
        }
    }
    return 0;
}

errnum create_prime_general_cos_sin(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        if (tbl->flag[i] != 1) continue;
        const sizenum p = tbl->factor[i];
        yvfft_preCompute* c = tbl->constants[i];
        c->costbl = AllocArray<floatnum>(p);
        c->sintbl = AllocArray<floatnum>(p);
        if (!c->costbl || !c->sintbl) return kx::kOutOfMemoryErr;
        ComputePrimeGeneralSinTable(c->costbl, c->sintbl, p);
    }
    return 0;
}

errnum create_prime_rader_constants(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        if (tbl->flag[i] != 2) continue;
        const sizenum p = tbl->factor[i];
        yvfft_preCompute* c = tbl->constants[i];
        c->rader_tbl = create_yvfft_table_internal(p - 1);
        if (!c->rader_tbl) return kx::kOutOfMemoryErr;
        c->ip = AllocArray<sizenum>(p);
        c->op = AllocArray<sizenum>(p);
        c->gRe = AllocArray<floatnum>(p - 1);
        c->gIm = AllocArray<floatnum>(p - 1);
        if (!c->ip || !c->op || !c->gRe || !c->gIm) return kx::kOutOfMemoryErr;
        compute_rader_io_permutation(p, c->ip, c->op);
        errnum e = compute_twiddle_fft(c->rader_tbl, c->gRe, c->gIm, c->op);
        if (e < 0) return kx::kOutOfMemoryErr;
    }
    return 0;
}

void destroy_twiddle_factors(yvfft_table* tbl)
{
    for (sizenum i = 0; i + 1 < tbl->nFact; ++i) {
        yvfft_preCompute* c = tbl->constants[i];
        if (!c) continue;
        yvfft_PlanFree(c->twiRe);
        yvfft_PlanFree(c->twiIm);
        c->twiRe = c->twiIm = nullptr;
    }
}

void destroy_prime_general_cos_sin(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_preCompute* c = tbl->constants[i];
        if (!c || tbl->flag[i] != 1) continue;
        yvfft_PlanFree(c->costbl);
        yvfft_PlanFree(c->sintbl);
        c->costbl = c->sintbl = nullptr;
    }
}

void destroy_prime_rader_constants(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_preCompute* c = tbl->constants[i];
        if (!c || tbl->flag[i] != 2) continue;
        destroy_yvfft_table_internal(c->rader_tbl);
        c->rader_tbl = nullptr;
        yvfft_PlanFree(c->ip);
        yvfft_PlanFree(c->op);
        yvfft_PlanFree(c->gRe);
        yvfft_PlanFree(c->gIm);
        c->ip = c->op = nullptr;
        c->gRe = c->gIm = nullptr;
    }
}

void sort_factors(yvfft_table* tbl)
{
    for (sizenum i = 0; i + 1 < tbl->nFact; ++i)
        for (sizenum j = i + 1; j < tbl->nFact; ++j)
            if (tbl->factor[i] > tbl->factor[j]) {
                sizenum f = tbl->factor[i];
                tbl->factor[i] = tbl->factor[j];
                tbl->factor[j] = f;
                intnum g = tbl->flag[i];
                tbl->flag[i] = tbl->flag[j];
                tbl->flag[j] = g;
            }
}

}  // namespace

void* yvfft_PlanAlloc(size_t nBytes) { return ZEBAllocFails() ? nullptr : std::malloc(nBytes); }

void yvfft_PlanFree(void* p) { std::free(p); }

const sizenum radices[22] = {10, 43, 41, 37, 32, 31, 29, 19, 18, 17, 16, 14, 13, 11, 9, 8, 7, 5, 4, 3, 2, -1};


// Entries 0 .. 43, non-null exactly at the kernel radices.
#define YV_TABLE(P) \
    nullptr, nullptr, P(2), P(3), P(4), P(5), nullptr, P(7), \
    P(8), P(9), P(10), P(11), nullptr, P(13), P(14), nullptr, \
    P(16), P(17), P(18), P(19), nullptr, nullptr, nullptr, nullptr, \
    nullptr, nullptr, nullptr, nullptr, nullptr, P(29), nullptr, P(31), \
    P(32), nullptr, nullptr, nullptr, nullptr, P(37), nullptr, nullptr, \
    nullptr, P(41), nullptr, P(43)

#define YV_P(N) reinterpret_cast<yvfft_proc>(&r2hc_##N)
const yvfft_proc r2hc_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P
#define YV_P(N) reinterpret_cast<yvfft_proc>(&c2hc_tw_##N)
const yvfft_proc c2hc_tw_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P
#define YV_P(N) reinterpret_cast<yvfft_proc>(&c2c_##N)
const yvfft_proc c2c_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P
#define YV_P(N) reinterpret_cast<yvfft_proc>(&c2c_tw_##N)
const yvfft_proc c2c_tw_dft_func[kYVDispatchSize] = {YV_TABLE(YV_P)};
#undef YV_P

void dft_decomposition(const sizenum* radices, sizenum n, yvfft_table* tbl)
{
    tbl->nFact = 0;
    if (n <= 1) return;
    tbl->n = n;
    sizenum rest = n;
    for (const sizenum* r = radices; *r != -1 && rest > 1; ++r)
        while (rest % *r == 0) {
            tbl->factor[tbl->nFact] = *r;
            tbl->flag[tbl->nFact++] = 0;
            rest /= *r;
        }
    // What is left has only prime factors without a kernel: 23, 47 and primes from 53.
    for (int64_t k = 3; rest > 1 && k * k <= rest; k += 2)
        while (rest % k == 0) {
            tbl->factor[tbl->nFact] = (sizenum)k;
            tbl->flag[tbl->nFact++] = k > 49 ? 2 : 1;
            rest /= (sizenum)k;
        }
    if (rest > 1) {
        tbl->factor[tbl->nFact] = rest;
        tbl->flag[tbl->nFact++] = rest > 49 ? 2 : 1;
    }
    sort_factors(tbl);
}

void setup_dft_func(yvfft_table* tbl)
{
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        if (tbl->flag[i] != 0) continue;
        const sizenum r = tbl->factor[i];
        tbl->r2hc_dft_func[i] = r2hc_dft_func[r];
        tbl->c2hc_tw_dft_func[i] = c2hc_tw_dft_func[r];
        tbl->c2c_dft_func[i] = c2c_dft_func[r];
        tbl->c2c_tw_dft_func[i] = c2c_tw_dft_func[r];
    }
}

errnum create_table_constants(yvfft_table* tbl)
{
    errnum e = init_table_constants(tbl);
    if (e < 0) return e;
    e = create_twiddle_factors(tbl);
    if (e >= 0) e = create_prime_general_cos_sin(tbl);
    if (e >= 0) e = create_prime_rader_constants(tbl);
    if (e < 0) destroy_table_constants(tbl);
    return e;
}

void destroy_table_constants(yvfft_table* tbl)
{
    destroy_twiddle_factors(tbl);
    destroy_prime_general_cos_sin(tbl);
    destroy_prime_rader_constants(tbl);
    for (sizenum i = 0; i < tbl->nFact; ++i) {
        yvfft_PlanFree(tbl->constants[i]);
        tbl->constants[i] = nullptr;
    }
}

void ComputePrimeGeneralSinTable(floatnum* costbl, floatnum* sintbl, sizenum n)
{
    floatnum alpha, beta;
    RotationStep(kTwoPi / n, &alpha, &beta);
    floatnum re = 1.0, im = 0.0;
    costbl[0] = re;
    sintbl[0] = im;
    for (sizenum k = 1; k < n; ++k) {
        Rotate(&re, &im, alpha, beta);
        costbl[k] = re;
        sintbl[k] = im;
    }
}

void find_generator(sizenum n, sizenum* generator)
{
    *generator = 1;
    for (int64_t g = 2; g < n; ++g) {
        int64_t v = 1;
        sizenum order = 0;
        for (sizenum i = 1; i < n; ++i) {
            v = v * g % n;
            if (v == 1) {
                order = i;
                break;
            }
        }
        if (order == n - 1) {
            *generator = (sizenum)g;
            return;
        }
    }
}

void compute_rader_io_permutation(sizenum n, sizenum* ip, sizenum* op)
{
    sizenum g;
    find_generator(n, &g);
    ip[0] = op[0] = 0;
    ip[1] = op[1] = 1;
    int64_t v = 1;
    for (sizenum k = 1; k <= n - 2; ++k) {
        v = v * g % n;
        ip[n - k] = (sizenum)v;
        op[k + 1] = (sizenum)v;
    }
}

errnum compute_twiddle_fft(yvfft_table* tbl, floatnum* gRe, floatnum* gIm, sizenum* permutation)
{
    const sizenum N = tbl->n;
    const floatnum scale = 1.0 / N;
    floatnum* tmp = AllocArray<floatnum>(2 * (int64_t)N);
    if (!tmp) return kx::kOutOfMemoryErr;
    floatnum *tmpRe = tmp, *tmpIm = tmp + N;
    floatnum alpha, beta;
    RotationStep(kTwoPi / (N + 1), &alpha, &beta);
    floatnum re = 1.0 - alpha, im = beta;
    for (sizenum k = 0; k < N; ++k) {
        if (k > 0) Rotate(&re, &im, alpha, beta);
        gRe[k] = re;
        gIm[k] = im;
    }
    for (sizenum k = 0; k < N; ++k) {
        tmpRe[k] = gRe[permutation[k + 1] - 1] * scale;
        tmpIm[k] = gIm[permutation[k + 1] - 1] * scale;
    }
    errnum e = CxYVFFT(tbl, tmpRe, tmpIm, gRe, gIm, 1, 1, N);
    yvfft_PlanFree(tmp);
    return e;
}
