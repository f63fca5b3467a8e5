// Packed storage: both directions for every arrayType on a table of orders (numpy's
// tril/triu), the order rule and its codes, and the unchecked converters kept inside
// the arrays they are given.
#include <cstring>

#include "PackedSupport.h"
#include "linalg/LinAlgPacked.h"
#include "utility/ErrorCodes.h"

using namespace packedtest;
using namespace kxtest;

namespace {

// Checks the conversions between full matrices and packed triangles, from a table of reference
// rows and from small cases worked by hand. A table row supplies the full matrix, its packed form
// and the expected expansion; the matrix is packed and compared, then the reference packed array
// is expanded and compared. Further tests cover the error codes of the checked converters and the
// way the unchecked ones refuse arrays that do not fit. Both directions are compared bit for bit
// on the table rows.
template <class T>
void CheckTableRow(Row& r)
{
    const int n = r.Int(), type = r.Int();
    // For order 3 the row holds 9 full, 6 packed and 9 expanded elements, in that order.
    auto m = latest::Take<T>(r, size_t(n) * n);
    auto p = latest::Take<T>(r, size_t(n) * (n + 1) / 2);
    auto e = latest::Take<T>(r, size_t(n) * n);
    // Leftover numbers would mean that the order or the element type was misread.
    ASSERT_TRUE(r.Done());
    using H = Host<T>;
    // Packing reads only the type's triangle: the other one is NaN here.
    const double nan = std::nan("");
    auto masked = WithStrictTriangle(m, n, type == 1, Value<T>(nan, nan));
    typename H::Matrix mh(n, n, masked);
    typename H::Array ph;
    // Starts nonzero, so the check for 0 shows that the converter really wrote the code.
    errnum err = 1;
    intnum t = type;
    // The branch not taken is discarded at compile time. It would not compile, as the two
    // converters take different array types.
    if constexpr (std::is_same_v<T, double>)
        Matrix_to_Compact_head(mh, &t, ph, &err);
    else
        CxMatrix_to_Compact_head(mh, &t, ph, &err);
    ASSERT_EQ(err, 0) << n << " " << type;
    ASSERT_EQ(ph.size(), int(p.size()));
    // An element fetched from the masked triangle would arrive as NaN and fail to match.
    for (size_t i = 0; i < p.size(); ++i) EXPECT_TRUE(latest::SameBits(ph[i], p[i])) << n << " " << type << " " << i;

    // Expansion starts from the table's packed array, not from ph, so each direction is judged on
    // its own.
    typename H::Array pin(p);
    auto clust = Clust(pin, type);
    typename H::Matrix out;
    err = 1;
    if constexpr (std::is_same_v<T, double>)
        Compact_to_Matrix_head(&clust, out, &err);
    else
        CxCompact_to_Matrix_head(&clust, out, &err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(out.rows(), n);
    ASSERT_EQ(out.cols(), n);
    auto got = out.values();
    for (size_t i = 0; i < e.size(); ++i) EXPECT_TRUE(latest::SameBits(got[i], e[i])) << n << " " << type << " " << i;
}

}  // namespace

TEST(PackedStorage, BothDirectionsOnTableOfOrders)
{
    auto t = LoadTable("linalg/packed.txt");
    // Keeps a truncated table from passing with fewer rows.
    ASSERT_EQ(t.size(), 30u);
    for (auto& line : t) {
        Row r(line);
        // The leading field selects complex or real. CheckTableRow continues from the cursor
        // position after it.
        if (r.Int())
            CheckTableRow<complexnum>(r);
        else
            CheckTableRow<double>(r);
    }
}

TEST(PackedStorage, SmallCasesByHand)
{
    // The same packed 1 to 6 read three ways. Type 0 fills lower columns (1, 2, 3), (4, 5), (6);
    // type 1 fills upper columns (1), (2, 3), (4, 5, 6); type 2 fills the lower triangle and
    // mirrors it.
    struct Case {
        intnum type;
        std::vector<double> full;
    } cases[] = {{0, {1, 0, 0, 2, 4, 0, 3, 5, 6}}, {1, {1, 2, 4, 0, 3, 5, 0, 0, 6}}, {2, {1, 2, 3, 2, 4, 5, 3, 5, 6}}};
    for (auto& c : cases) {
        RealArray p({1, 2, 3, 4, 5, 6});
        auto cl = Clust(p, c.type);
        RealMatrix m;
        errnum err = 1;
        EXPECT_EQ(Compact_to_Matrix_head(&cl, m, &err), 0);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(m.values(), c.full) << c.type;
    }
    // Packing an upper triangular matrix as upper and as lower.
    RealMatrix u(3, 3, {1, 2, 4, 0, 3, 5, 0, 0, 6});
    RealArray out;
    errnum err = 1;
    // Packed as lower, the columns from the diagonal down are (1, 0, 0), (3, 0), (6), so the
    // entries above the diagonal disappear.
    for (intnum t : {1, 0}) {
        Matrix_to_Compact_head(u, &t, out, &err);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(out.values(), (t ? std::vector<double>{1, 2, 3, 4, 5, 6} : std::vector<double>{1, 0, 0, 3, 0, 6}));
    }
    // Hermitian expansion conjugates the mirrored half, the diagonal keeps its imaginary part.
    CxArray cp({{1, 1}, {2, 3}, {4, 0}});
    auto cc = Clust(cp, 2);
    CxMatrix cm;
    CxCompact_to_Matrix_head(&cc, cm, &err);
    ASSERT_EQ(err, 0);
    const complexnum want[] = {{1, 1}, {2, -3}, {2, 3}, {4, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(latest::SameBits(cm.data()[i], want[i])) << i;
}

// Overwrite form: the last failing check stands; the matrix is emptied.
TEST(PackedStorage, CodesOfTheCheckedConverters)
{
    // A packed length must be n(n+1)/2: 3 gives order 2, while 4 and 5 fit no order. Where the
    // type is bad as well, the length code wins, so length 5 with type 3 reports kNotSquareErr.
    // The selector code appears with length 3, which is valid.
    struct Case {
        int len;
        intnum type;
        errnum want;
    } cases[] = {{5, 0, kx::kNotSquareErr}, {0, 0, kx::kEmptyArrayErr}, {5, 3, kx::kNotSquareErr},
                 {3, 3, kx::kSelectorErr},  {4, -1, kx::kNotSquareErr}, {0, 7, kx::kEmptyArrayErr}};
    for (auto& c : cases) {
        RealArray p(std::vector<double>(c.len, 1.0));
        CxArray q(std::vector<complexnum>(c.len, complexnum{1, 1}));
        auto pc = Clust(p, c.type);
        auto qc = Clust(q, c.type);
        RealMatrix m(2, 2, {1, 2, 3, 4});
        CxMatrix cm(2, 2, {});
        errnum e1 = 0, e2 = 0;
        // The return value stays 0 on these errors; the code travels through the pointer.
        EXPECT_EQ(Compact_to_Matrix_head(&pc, m, &e1), 0);
        EXPECT_EQ(CxCompact_to_Matrix_head(&qc, cm, &e2), 0);
        EXPECT_EQ(e1, c.want) << c.len << " " << c.type;
        EXPECT_EQ(e2, c.want) << c.len << " " << c.type;
        // Sizes are not negative, so a zero sum means that each dimension of both matrices is
        // zero.
        EXPECT_EQ(m.rows() + m.cols() + cm.rows() + cm.cols(), 0);
    }
    // The same precedence in the other direction: a shape that is empty or not square outranks a
    // bad type.
    struct MCase {
        int rows, cols;
        intnum type;
        errnum want;
    } mcases[] = {{2, 3, 0, kx::kNotSquareErr}, {0, 0, 0, kx::kEmptyArrayErr}, {2, 2, 5, kx::kSelectorErr},
                  {0, 0, 5, kx::kEmptyArrayErr}, {3, 2, 9, kx::kNotSquareErr}};
    for (auto& c : mcases) {
        RealMatrix m(c.rows, c.cols, std::vector<double>(size_t(c.rows) * c.cols, 1.0));
        CxMatrix cm(c.rows, c.cols, std::vector<complexnum>(size_t(c.rows) * c.cols, complexnum{1, 0}));
        // Not empty beforehand, so the size check below proves that the converter cleared them.
        RealArray a({1, 2});
        CxArray ca({{1, 2}});
        errnum e1 = 0, e2 = 0;
        intnum t = c.type;
        EXPECT_EQ(Matrix_to_Compact_head(m, &t, a, &e1), 0);
        EXPECT_EQ(CxMatrix_to_Compact_head(cm, &t, ca, &e2), 0);
        EXPECT_EQ(e1, c.want) << c.rows << "x" << c.cols << " " << c.type;
        EXPECT_EQ(e2, c.want) << c.rows << "x" << c.cols << " " << c.type;
        EXPECT_EQ(a.size() + ca.size(), 0);
    }
}

TEST(PackedStorage, UncheckedConvertersFillSymmetrically)
{
    RealMatrix m(3, 3, std::vector<double>(9, -1.0));
    // Order 3 needs 6 elements; the trailing 99 must not turn up in the matrix.
    RealArray p({1, 2, 3, 4, 5, 6, 99});  // longer than needed is allowed
    EXPECT_EQ(CompactToMatrix_H(m, p), 0);
    EXPECT_EQ(m.values(), (std::vector<double>{1, 2, 3, 2, 4, 5, 3, 5, 6}));
    // The 7s above the diagonal mark entries that packing must not read.
    RealMatrix lower(3, 3, {1, 7, 7, 2, 4, 7, 3, 5, 6});
    RealArray q(std::vector<double>(6, 0.0));
    EXPECT_EQ(MatrixToCompact_H(lower, q), 0);
    EXPECT_EQ(q.values(), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// The order comes from rows alone; a matrix that is not square, or a packed array too
// short for it, leaves both arrays exactly as they were (and ASan sees no access
// beyond them).
TEST(PackedStorage, UncheckedConvertersStayInsideTheirArrays)
{
    // Order 3 needs 6 packed elements, so lengths 5 and 0 are too short. Length 10 is enough for
    // order 4 as well as 3, which leaves the shape as the reason to refuse 4x3 and 3x4. Order 0
    // has nothing to copy.
    struct Case {
        int rows, cols, len;
    } cases[] = {{3, 3, 5}, {4, 3, 10}, {3, 4, 10}, {3, 3, 0}, {0, 0, 3}};
    for (auto& c : cases) {
        std::vector<double> mv(size_t(c.rows) * c.cols), pv(c.len);
        // Matrix values are positive and packed values negative, so a single element copied either
        // way would show.
        for (size_t i = 0; i < mv.size(); ++i) mv[i] = 0.5 + i;
        for (size_t i = 0; i < pv.size(); ++i) pv[i] = -3.0 - i;
        RealMatrix m(c.rows, c.cols, mv);
        RealArray p(pv);
        EXPECT_EQ(CompactToMatrix_H(m, p), 0);
        EXPECT_EQ(MatrixToCompact_H(m, p), 0);
        EXPECT_EQ(m.values(), mv) << c.rows << "x" << c.cols << " " << c.len;
        EXPECT_EQ(p.values(), pv) << c.rows << "x" << c.cols << " " << c.len;
        EXPECT_EQ(m.rows(), c.rows);
        EXPECT_EQ(p.size(), c.len);
    }
    // Null handles are accepted and also return 0.
    EXPECT_EQ(CompactToMatrix_H(nullptr, nullptr), 0);
    EXPECT_EQ(MatrixToCompact_H(nullptr, nullptr), 0);
}
