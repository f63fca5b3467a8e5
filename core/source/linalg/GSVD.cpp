// Generalized singular value decompositions by LAPACK's dggsvd / zggsvd, turned into
// explicit factors: A = U C R^T and B = V S R^T (complex R^H), R = Q T^T (Q T^H)
// with T the p x p matrix whose top k + l rows are LAPACK's block (0 R0).
#include <cblas.h>

#include <algorithm>
#include <cstring>

#include "linalg/LapackBindings.h"
#include "linalg/LinAlg.h"
#include "linalg/SVDCores.h"
#include "linalg/SVDWork.h"
#include "utility/InputCheck.h"

namespace {

using svdw::Aligned;
using svdw::Plain;

inline bool NonFinite(const floatnum* a, int64_t n) { return qxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }
inline bool NonFinite(const complexnum* a, int64_t n) { return qxCxHasInfNaN(a, static_cast<sizenum>(n)) != 0; }
constexpr bool IsComplex(double*) { return false; }
constexpr bool IsComplex(complexnum*) { return true; }

// Transposes that move elements without conjugating.
inline void Move(floatnum* x, sizenum r, sizenum c, floatnum* y) { qxTranspose(x, r, c, y); }
inline void Move(complexnum* x, sizenum r, sizenum c, complexnum* y) { qxCxUnConjTranspose(x, r, c, y); }
inline floatnum Conj(floatnum x) { return x; }
inline complexnum Conj(complexnum x) { return complexnum{x.re, -x.im}; }

inline void Ggsvd(const char* ju, const char* jv, const char* jq, la_int m, la_int p, la_int n, la_int* k,
                  la_int* l, double* a, double* b, double* alpha, double* beta, double* u, double* v, double* q,
                  double* work, double*, la_int* iwork, la_int* info)
{
    dggsvd_(ju, jv, jq, &m, &p, &n, k, l, a, &m, b, &n, alpha, beta, u, &m, v, &n, q, &p, work, iwork, info, 1, 1,
            1);
}
inline void Ggsvd(const char* ju, const char* jv, const char* jq, la_int m, la_int p, la_int n, la_int* k,
                  la_int* l, complexnum* a, complexnum* b, double* alpha, double* beta, complexnum* u, complexnum* v,
                  complexnum* q, complexnum* work, double* rwork, la_int* iwork, la_int* info)
{
    zggsvd_(ju, jv, jq, &m, &p, &n, k, l, a, &m, b, &n, alpha, beta, u, &m, v, &n, q, &p, work, rwork, iwork, info,
            1, 1, 1);
}

// c (p x p, column-major) = t * q^T.
inline void TimesQT(sizenum p, const floatnum* t, const floatnum* q, floatnum* c)
{
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, p, p, p, 1.0, t, p, q, p, 0.0, c, p);
}
inline void TimesQT(sizenum p, const complexnum* t, const complexnum* q, complexnum* c)
{
    const complexnum one{1.0, 0.0}, zero{0.0, 0.0};
    cblas_zgemm(CblasColMajor, CblasNoTrans, CblasTrans, p, p, p, &one, t, p, q, p, &zero, c, p);
}

// The argument letters follow LAPACK's: M rows of A, P rows of B, N common columns.
// The callers' (m, n, p) are (rows of A, rows of B, columns), taken by position.
template <class T>
errnum Gsvd(T* A, T* B, sizenum m, sizenum pRows, sizenum nCols, intnum opt, floatnum* sval, T* U, T* V, T* R,
            floatnum* C, floatnum* S)
{
    const int64_t M = m, P = pRows, N = nCols;
    if (M < 1 || P < 1 || N < 1) return kx::kEmptyArrayErr;
    if (opt != 0 && opt != 1) return kx::kSelectorErr;
    if (NonFinite(A, M * N) || NonFinite(B, P * N)) return kx::kInfNaNErr;

    errnum e;
    Plain<double> ab;
    if ((e = ab.Get(2 * N))) return e;
    double* alpha = ab.get();
    double* beta = alpha + N;
    Aligned<T> copies;
    if ((e = copies.Get((M + P) * N))) return e;
    T* a = copies.get();
    T* b = a + M * N;
    Move(A, m, nCols, a);
    Move(B, pRows, nCols, b);
    T dummy[1] = {};
    Aligned<T> ubuf, vbuf, qbuf;
    if (U && (e = ubuf.Get(M * M))) return e;
    if (V && (e = vbuf.Get(P * P))) return e;
    if (R && (e = qbuf.Get(N * N))) return e;
    Aligned<T> work;
    if ((e = work.Get(std::max({3 * N, M, P}) + N))) return e;
    Aligned<double> rwork;
    if (IsComplex(A) && (e = rwork.Get(std::max<int64_t>(2 * N, 1)))) return e;
    Plain<la_int> iwork;
    if ((e = iwork.Get(std::max<int64_t>(N, 1)))) return e;

    la_int k = 0, l = 0, info = 0;
    Ggsvd(U ? "U" : "N", V ? "V" : "N", R ? "Q" : "N", m, nCols, pRows, &k, &l, a, b, alpha, beta,
          U ? ubuf.get() : dummy, V ? vbuf.get() : dummy, R ? qbuf.get() : dummy, work, rwork, iwork, &info);
    if ((e = svdw::LapackCode(info))) return e;
    const int64_t kl = int64_t(k) + l;

    if (C) {
        const int64_t rows = opt ? M : std::min(M, N);
        std::fill(C, C + rows * N, 0.0);
        for (int64_t i = 0; i < std::min(kl, M); ++i) C[i * N + i] = alpha[i];
    }
    if (S) {
        const int64_t rows = opt ? P : std::min(P, N);
        std::fill(S, S + rows * N, 0.0);
        for (int64_t j = 0; j < l; ++j) S[j * N + k + j] = beta[k + j];
    }
    // LAPACK's U read row-major holds the columns of U as rows: its first ucols rows,
    // transposed, are the m x ucols factor.
    if (U) Move(ubuf.get(), static_cast<sizenum>(opt ? M : std::min(M, N)), m, U);
    if (V) Move(vbuf.get(), static_cast<sizenum>(opt ? P : std::min(P, N)), pRows, V);
    if (R) {
        Aligned<T> tc;
        if ((e = tc.Get(2 * N * N))) return e;
        T* t = tc.get();
        T* c = t + N * N;
        std::fill(t, t + N * N, T{});
        for (int64_t col = N - kl; col < N; ++col)
            for (int64_t r = 0; r < std::min(kl, M); ++r) t[col * N + r] = Conj(a[col * M + r]);
        if (kl > M)
            for (int64_t col = N + M - kl; col < N; ++col)
                for (int64_t r = M; r < kl; ++r) t[col * N + r] = Conj(b[col * P + (r - k)]);
        TimesQT(nCols, t, qbuf.get(), c);
        std::memcpy(R, c, static_cast<size_t>(N * N) * sizeof(T));
    }
    for (int64_t i = 0; i < N; ++i) sval[i] = alpha[i] / beta[i];
    return kx::kNoErr;
}

}  // namespace

errnum qxGSVD(floatnum* A, floatnum* B, sizenum m, sizenum n, sizenum p, intnum opt, floatnum* sval, floatnum* U,
              floatnum* V, floatnum* R, floatnum* C, floatnum* S)
{
    return Gsvd(A, B, m, n, p, opt, sval, U, V, R, C, S);
}

errnum qxCxGSVD(complexnum* A, complexnum* B, sizenum m, sizenum n, sizenum p, intnum opt, floatnum* sval,
                complexnum* U, complexnum* V, complexnum* R, floatnum* C, floatnum* S)
{
    return Gsvd(A, B, m, n, p, opt, sval, U, V, R, C, S);
}
