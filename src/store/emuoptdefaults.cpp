/*
 * Writes the factory emulator options into the three option records, one function per family. Each
 * function sets only the elements it lists: put handles single index-value pairs and putRange
 * handles runs of one value. Every other element keeps what the record already held. The result is
 * the full factory set only when the record holds the wanted values for the rest beforehand.
 */
#include "store/emuoptdefaults.h"

namespace {
// Sets element index to value for each pair.
template <class A>
void put(A& arr, std::initializer_list<std::pair<int, int>> pairs)
{
    // Indices are not range-checked, so each listed index must lie inside the array. The value is
    // cast to the element type, so it must fit there.
    for (const auto& [i, v] : pairs)
        arr[size_t(i)] = static_cast<typename A::value_type>(v);
}
template <class A>
void putRange(A& arr, int from, int to, int v)
{
    // Both ends are included, so putRange(r.M88Val, 9, 18, 100) sets ten elements.
    for (int i = from; i <= to; ++i)
        arr[size_t(i)] = static_cast<typename A::value_type>(v);
}
} // namespace

void SetFactoryEmuOpt88(EmuOpt88Rec& r)
{
    put(r.P88srSw, {{0, 1}, {1, 1}});
    put(r.P88srByte, {{0, 1}, {1, 2}, {3, 9}, {4, 128}, {5, 1}, {6, 1}, {7, 7}});
    const char* keys[6] = {"10", "02", "04", "06", "50", "52"};
    // Each of the six strings is stored with setBytes into the P88srJoyKey slot of the same index.
    for (size_t i = 0; i < 6; ++i)
        r.P88srJoyKey[i].setBytes(keys[i]);
    put(r.M88Val, {{0, 49}, {1, 4}, {2, 100}, {3, 3}, {4, 2}, {5, 20}, {6, 4}, {7, 2}, {19, 3}, {20, 1}, {21, 8}, {22, 4}});
    putRange(r.M88Val, 9, 18, 100);
    put(r.M88Flags, {{0, 1}, {1, 1}});
    put(r.M88Switch, {{0, 1}, {2, 1}, {5, 1}, {8, 1}, {9, 1}, {10, 1}});
    putRange(r.M88PcgVol, 0, 2, 100);
    put(r.M88Int, {{0, 100}});
    put(r.M88Long, {{0, 22050}});
    put(r.Pc8Val, {{0, 2}, {3, 60}, {4, 1}, {5, 1}, {7, 1}});
    put(r.Pc8Vol, {{0, 512}, {1, 256}});
    put(r.X88Val, {{0, 3}, {1, 4}, {4, 2}, {5, 1}, {6, 2}, {7, 255}, {8, 255}, {10, 20}, {12, 1}, {14, 1}, {15, 4},
                   {16, 8}, {17, 1}, {18, 50}});
    put(r.Q88Val, {{0, 3}, {5, 1}, {7, 9}, {24, 12}, {34, 1}, {36, 2}, {37, 1}, {38, 4}, {39, 32}, {40, 100},
                   {41, 20}, {42, 60}, {43, 100}, {44, 100}, {57, 1}});
    put(r.Q88Dip, {{0, 1}, {2, 1}, {3, 1}, {6, 2}, {7, 1}, {10, 1}, {11, 1}, {12, 1}});
    put(r.Q88Int, {{0, 6}, {2, 640}, {3, 400}});
    // Q88Sng holds floats; elements 0-1 share one value and elements 2-3 share another.
    r.Q88Sng[0] = r.Q88Sng[1] = 3.9936f;
    r.Q88Sng[2] = r.Q88Sng[3] = 55.4f;
    put(r.Q88Long, {{0, 22050}});
    put(r.J80Val, {{0, 1}, {1, 50}, {4, 25}});
    put(r.J80Int, {{0, 100}});
}

void SetFactoryEmuOptFM(EmuOptFMRec& r)
{
    put(r.Xm7Val, {{0, 3}, {1, 1}, {2, 1}, {3, 4}, {4, 1}, {29, 1}, {30, 1}, {31, 1}, {32, 1}, {36, 1}, {41, 1},
                   {45, 1}, {48, 1}});
    const int keys7[7] = {112, 113, 114, 115, 0, 116, 117};
    // The same seven values go to Xm7Val 10-16 and 20-26, so both blocks start out equal.
    for (int i = 0; i < 7; ++i) {
        r.Xm7Val[size_t(10 + i)] = u8(keys7[i]);
        r.Xm7Val[size_t(20 + i)] = u8(keys7[i]);
    }
    put(r.Xm7Int, {{0, 1799}, {1, 1565}, {2, 1998}, {3, 100}, {4, 1200}, {5, 2016}});
    static const u8 keyMap[110] = {
        0,   148, 2,   3,   4,   5,   6,   7,   8,   9,   // 0-9
        10,  11,  12,  144, 125, 14,  15,  16,  17,  18,  // 10-19
        19,  20,  21,  22,  23,  24,  25,  145, 26,  28,  // 20-29
        30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  // 30-39
        146, 27,  44,  45,  46,  47,  48,  49,  50,  51,  // 40-49
        52,  53,  43,  57,  55,  181, 78,  74,  71,  72,  // 50-59
        73,  0,   75,  76,  77,  0,   79,  80,  81,  156, // 60-69
        82,  83,  210, 199, 201, 211, 207, 200, 209, 203, // 70-79
        208, 205, 29,  42,  54,  58,  123, 121, 112, 0,   // 80-89
        157, 0,   1,   59,  60,  61,  62,  63,  64,  65,  // 90-99
        66,  67,  68,  0,   0,   0,   0,   0,   0,   0,   // 100-109
    };
    // All 110 bytes are copied from the start of Xm7Key, which must hold at least 110 elements;
    // any beyond keep their values.
    std::copy(std::begin(keyMap), std::end(keyMap), r.Xm7Key.begin());
    put(r.Em7Val, {{0, 1}, {3, 240}, {4, 30}, {5, 20}});
    put(r.Em7Int, {{0, 203}});
}

void SetFactoryEmuOptX1(EmuOptX1Rec& r)
{
    put(r.X1rVal, {{0, 1}, {2, 1}});
    put(r.X1rLong, {{0, 250}});
    put(r.X1emuVal, {{1, 1}, {5, 2}});
    // X1emuD is set from a byte string, not from a number.
    r.X1emuD.setBytes("0");
    put(r.XmilVal, {{0, 1}, {2, 2}, {3, 4}, {4, 1}, {6, 1}, {13, 2}, {14, 1}, {16, 1}, {18, 80}, {28, 30}, {29, 30}});
    put(r.XmilInt, {{0, 1000}});
    put(r.XmilCbx4, {{0, 1}});
    put(r.WinX1Val, {{0, 1}, {1, 12}, {2, 10}, {3, 2}, {4, 50}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {12, 1},
                     {13, 2}, {14, 3}, {16, 1}, {17, 2}, {18, 3}, {19, 1}});
}
