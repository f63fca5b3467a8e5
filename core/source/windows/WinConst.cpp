// Window constants: the asymptotic table of the cosine sums, and the constants of
// any window computed from its samples.
#include "utility/IEEE754.h"
#include "windows/WindowKernel.h"
#include "windows/Windows.h"

namespace {
// Pairs a catalogue code with its constants. Each initializer gives the noise bandwidth first and
// the coherent gain second, as the Hann row of code 1 shows with 1.5 and 0.5.
struct ConstRow {
    intnum code;
    WindowConst c;
};
// Rounded published values, used as they stand.
const ConstRow kConstTable[] = {
    {0, {1.0, 1.0}},
    {1, {1.5, 0.5}},
    {2, {1.362826, 0.54}},
    {3, {1.708538, 0.42323}},
    {4, {1.693699, 0.42659071367}},
    {5, {1.726757, 0.42}},
    {6, {3.770246506303, 0.215578948}},
    {7, {2.004353, 0.35875}},
    {8, {2.631905, 0.27105140069342415}},
    {9, {2.215350782519, 0.323215218}},
    {11, {1.9761117, 0.3635819}},
};

void SetNaN(WindowConst* wc)
{
    // The null test lets an error path run without an output struct. The success paths write
    // through the pointer directly, so a valid call must supply one.
    if (wc) *wc = WindowConst{iDNaN.d, iDNaN.d};
}
}  // namespace

errnum qxGetWinConst(intnum winType, WindowConst* windowconstants)
{
    // The search goes by the code field and not by position, because the codes have a gap at 10.
    for (const ConstRow& row : kConstTable)
        if (row.code == winType) {
            *windowconstants = row.c;
            return 0;
        }
    return kx::kSelectorErr;
}

// Takes the window's samples, not its cosine coefficients. The periodic Hann window of length 4 is
// 0, 0.5, 1, 0.5, so s1 = 2 and s2 = 1.5. That gives a gain of 2/4 = 0.5 and a bandwidth of
// 4*1.5/(2*2) = 1.5, the same as table row 1.
errnum qxNumericWinConst(const floatnum* coef, sizenum nCoef, WindowConst* windowconstants)
{
    if (nCoef < 1) return kx::kEmptyArrayErr;
    floatnum s1 = 0.0, s2 = 0.0;
    for (sizenum i = 0; i < nCoef; ++i) {
        s1 += coef[i];
        s2 += coef[i] * coef[i];
    }
    windowconstants->coherentgain = s1 / nCoef;
    windowconstants->enbw = (nCoef * s2) / (s1 * s1);
    return 0;
}

// The cores multiply into w, so the caller must fill it with ones to get the window itself. para
// reaches only codes 60 to 62, and sym only 61 and 62.
errnum kxwin::WindowByCode(floatnum* w, sizenum n, intnum winType, floatnum para, bool sym)
{
    switch (winType) {
    case 30: return qxTriWin(w, n);
    case 31: return qxBartHannWin(w, n, nullptr);
    case 32: return qxBohmanWin(w, n, nullptr);
    case 33: return qxParzenWin(w, n, nullptr);
    case 34: return qxWelchWin(w, n, nullptr);
    case 60: return qxKsrWin(w, n, para);
    case 61: return qxDolphChebyshevWin(w, n, para, sym ? 1 : 0);
    case 62: return qxGaussianWin(w, n, para, sym ? 1 : 0);
    default: return kx::kSelectorErr;
    }
}

namespace {
// The periodic window of a code without table constants into the work array w,
// and its constants.
errnum ComputedWindow(const kxwin::Work& w, sizenum n, intnum winType, floatnum para, WindowConst* wc)
{
    // An allocation failure travels through err, so the null array is neither filled nor read.
    errnum err = w.err();
    if (err == 0) {
        for (sizenum i = 0; i < n; ++i) w[i] = 1.0;
        err = kxwin::WindowByCode(w.get(), n, winType, para, false);
    }
    if (err == 0) err = qxNumericWinConst(w.get(), n, wc);
    return err;
}
}  // namespace

errnum qxWinConstByName(sizenum n, intnum winType, floatnum winParameter, WindowConst* windowconstants)
{
    errnum err;
    if (n < 1) {
        err = kx::kEmptyArrayErr;
    } else if (kxwin::IsCosineSumCode(winType)) {
        // Table constants do not depend on n, so no window is built for these codes.
        err = qxGetWinConst(winType, windowconstants);
    } else {
        kxwin::Work w(n);
        err = ComputedWindow(w, n, winType, winParameter, windowconstants);
    }
    if (err < 0) SetNaN(windowconstants);
    return err;
}

namespace {

// Multiplies x by the window divided by its coherent gain, which makes the mean weight 1: Hann of
// length 4 becomes 0, 1, 2, 1.
template <class T>
errnum ScaledWindow(T* x, sizenum n, intnum winType, floatnum para, WindowConst* wc)
{
    errnum err = 0;
    // A zero length passes this test. Table codes then still deliver their constants, while
    // computed windows end in an error because there are no samples to sum.
    if (n < 0) {
        err = kx::kNegativeDimErr;
    } else if (winType == 0) {
        *wc = WindowConst{1.0, 1.0};
    } else if (kxwin::IsCosineSumCode(winType)) {
        // The result can be ignored because every code that IsCosineSumCode accepts has a row in
        // kConstTable. A code added to one must be added to the other, or wc stays unset.
        qxGetWinConst(winType, wc);
        if (n >= 1) err = kxwin::AllCos(x, n, winType, 1);
    } else if (kxwin::IsShapeOrParamCode(winType)) {
        kxwin::Work w(n);
        // The window is built in w, so x is still unchanged if this step fails.
        err = ComputedWindow(w, n, winType, para, wc);
        if (err == 0) {
            const floatnum g = 1.0 / wc->coherentgain;
            for (sizenum i = 0; i < n; ++i) kxwin::MulBy(x[i], w[i] * g);
        }
    } else {
        err = kx::kSelectorErr;
    }
    if (err != 0) SetNaN(wc);
    return err;
}

// The symmetric window of length n >= 2: the periodic window of length n - 1 and
// a repeat of its first value; 61 and 62 have symmetric forms of their own.
errnum SymmWindowCoef(intnum winType, floatnum* coef, sizenum n, floatnum para)
{
    for (sizenum i = 0; i < n; ++i) coef[i] = 1.0;
    if (winType == 0) return 0;
    errnum err;
    if (kxwin::IsCosineSumCode(winType)) {
        // Hann with n = 5 computes 0, 0.5, 1, 0.5 here and gets its closing 0 from the repeat
        // below. The caller guarantees n >= 2, so n - 1 is at least 1.
        err = qxAllCosWin(coef, n - 1, winType, 0);
    } else if (winType == 61 || winType == 62) {
        return kxwin::WindowByCode(coef, n, winType, para, true);
    } else if (kxwin::IsShapeOrParamCode(winType)) {
        err = kxwin::WindowByCode(coef, n - 1, winType, para, false);
    } else {
        return kx::kSelectorErr;
    }
    coef[n - 1] = coef[0];
    return err;
}

// The window is built once in a real work array and then applied, so real and complex signals get
// identical weights. A single sample returns unchanged before winType is looked at.
template <class T>
errnum SymmWindow(intnum winType, T* x, sizenum n, floatnum para)
{
    if (n < 1) return kx::kEmptyArrayErr;
    if (n == 1) return 0;
    kxwin::Work w(n);
    if (w.err() != 0) return w.err();
    const errnum err = SymmWindowCoef(winType, w.get(), n, para);
    if (err >= 0) kxwin::Apply(x, w.get(), n);
    return err;
}

}  // namespace

errnum qxScaledWindow(floatnum* x, sizenum n, intnum winType, floatnum para, WindowConst* windowconstants)
{
    return ScaledWindow(x, n, winType, para, windowconstants);
}
errnum qxCxScaledWindow(complexnum* x, sizenum n, intnum winType, floatnum para, WindowConst* windowconstants)
{
    return ScaledWindow(x, n, winType, para, windowconstants);
}
errnum qxSymmWindow(intnum winType, floatnum* x, sizenum n, floatnum para) { return SymmWindow(winType, x, n, para); }
errnum qxCxSymmWindow(intnum winType, complexnum* x, sizenum n, floatnum para)
{
    return SymmWindow(winType, x, n, para);
}
