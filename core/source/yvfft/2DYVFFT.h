// Two-dimensional transforms of row-major matrices: rows with tblRow (length N =
// output columns), then columns with tblCol (length M = output rows).
#pragma once
#include "kestrel/types.h"
#include "kestrel/yvfft.h"

// Forward transforms of the sub-matrix from (orgRow, orgCol), zero-padded or cut to
// M x N; shift != 0 centres the spectrum (zero frequency at (M/2, N/2)). B is M x N.
errnum qxCxFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const complexnum* A, sizenum rowA, sizenum colA,
                 sizenum orgRow, sizenum orgCol, intnum shift, complexnum* B);
errnum qxReFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const floatnum* A, sizenum rowA, sizenum colA,
                 sizenum orgRow, sizenum orgCol, intnum shift, complexnum* B);

// Inverses of M x N spectra (centred ones when shifted != 0), scaled by 1/(M*N).
// The real inverse reads only the non-negative row frequencies of each column.
errnum qxCxInvFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const complexnum* A, intnum shifted,
                    complexnum* B);
errnum qxReInvFFT2D(const yvfft_table* tblRow, const yvfft_table* tblCol, const complexnum* A, intnum shifted,
                    floatnum* B);

// Helpers shared by the forward and inverse transforms.
errnum ColumnFFT(const yvfft_table* tbl, const complexnum* src, sizenum row, sizenum col, intnum shift,
                 complexnum* dest);
errnum rowInvFFT2D(const yvfft_table* tbl, const complexnum* A, sizenum rowA, intnum shifted, complexnum* B);
void IndexComplexCol(const complexnum* bufFFT, sizenum rows, sizenum cols, sizenum colIdx, intnum shifted,
                     complexnum* buf);
void IndexColInHc(const complexnum* bufFFT, sizenum rows, sizenum cols, sizenum colIdx, intnum shifted, floatnum* hc);
