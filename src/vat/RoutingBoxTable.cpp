// The boxes of the periodic returns as a tax-only account's routing meets them (ComputedBoxes.h): the
// amount boxes of each return's window (drawn or kept out of sight), the codes whose routed amount it
// loses, and the boxes that hold a rate, a coefficient or a percentage. Made from the page tables and
// the probes of the computations by the test RoutingBoxTable.IsWhatTheProbesAndThePageTablesGive,
// which works them out again at every run and, where they differ, fails and prints this file as it
// should be (and writes it to the file that VELTRANO_WRITE_ROUTING_TABLE names). Not edited by hand.
#include "vat/ComputedBoxes.h"

namespace vlt::vat {

namespace {

// The F2 of the periods that start by 2015/03/31.
constexpr CodeRun kRoutingF2OlderEdits[] = {
    {301, 311}, {331, 337}, {341, 346}, {351, 358}, {371, 378}, {400, 404}, {411, 414}, {420, 420},
    {501, 503}, {511, 514}, {521, 522}, {601, 606}, {611, 616}, {620, 626}, {630, 636}, {640, 646},
    {650, 656}, {660, 666}, {670, 670}, {701, 709}, {711, 729}, {731, 739}, {741, 749}, {751, 759},
    {761, 770}, {801, 806}, {811, 816}, {820, 826}, {830, 836}, {840, 846}, {850, 850}, {981, 986},
    {991, 996}};
constexpr CodeRun kRoutingF2OlderLost[] = {
    {307, 307}, {311, 311}, {331, 337}, {358, 358}, {371, 376}, {378, 378}, {400, 400}, {404, 404},
    {411, 413}, {420, 420}, {501, 503}, {511, 514}, {522, 522}, {620, 620}, {630, 630}, {640, 646},
    {650, 650}, {660, 666}, {670, 670}, {720, 720}, {751, 759}, {761, 770}, {820, 820}, {830, 830},
    {840, 846}, {850, 850}, {981, 986}, {991, 996}, {999, 999}};
constexpr CodeRun kRoutingF2OlderRates[] = {
    {601, 606}, {701, 709}, {801, 806}};
constexpr CodeRun kRoutingF2OlderCoefficients[] = {
    {631, 636}, {640, 640}, {721, 729}, {751, 759}};
constexpr CodeRun kRoutingF2OlderPercentages[] = {
    {731, 739}, {741, 749}};

// The F2 of 2015/04 to 2015/06.
constexpr CodeRun kRoutingF2_2015Edits[] = {
    {301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367}, {377, 377},
    {381, 387}, {400, 403}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430}, {470, 470},
    {480, 480}, {483, 483}, {501, 503}, {505, 505}, {508, 508}, {511, 511}, {981, 986}, {991, 996}};
constexpr CodeRun kRoutingF2_2015Lost[] = {
    {1, 300}, {307, 309}, {311, 341}, {343, 344}, {346, 347}, {350, 350}, {358, 360}, {367, 376},
    {378, 380}, {387, 399}, {404, 406}, {408, 422}, {424, 502}, {504, 504}, {506, 507}, {509, 999}};

// The F2 of 2015/07 to 2016/03.
constexpr CodeRun kRoutingF2_2015_NewEdits[] = {
    {301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367}, {377, 377},
    {381, 387}, {400, 404}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430}, {470, 470},
    {480, 480}, {483, 483}, {502, 503}, {505, 505}, {508, 508}, {511, 511}, {906, 908}, {981, 986},
    {991, 996}};
constexpr CodeRun kRoutingF2_2015_NewLost[] = {
    {1, 300}, {307, 309}, {311, 341}, {343, 344}, {346, 347}, {350, 350}, {358, 360}, {367, 376},
    {378, 380}, {387, 399}, {405, 406}, {408, 422}, {424, 502}, {504, 504}, {506, 507}, {509, 905},
    {909, 999}};

// The F2 of 2016/04 to 2016/06.
constexpr CodeRun kRoutingF2_2016Edits[] = {
    {301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367}, {377, 377},
    {381, 387}, {400, 404}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430}, {470, 470},
    {480, 480}, {483, 483}, {502, 503}, {505, 505}, {508, 508}, {511, 511}, {906, 908}, {981, 986},
    {991, 996}};
constexpr CodeRun kRoutingF2_2016Lost[] = {
    {1, 300}, {307, 309}, {311, 341}, {343, 344}, {346, 347}, {350, 350}, {358, 360}, {367, 376},
    {378, 380}, {387, 399}, {405, 406}, {408, 422}, {424, 502}, {504, 504}, {506, 507}, {509, 905},
    {909, 999}};

// The F2 from 2016/07.
constexpr CodeRun kRoutingF2_2016_NewEdits[] = {
    {301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367}, {377, 377},
    {381, 387}, {400, 404}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430}, {470, 470},
    {480, 480}, {483, 483}, {502, 503}, {505, 505}, {508, 508}, {511, 511}, {906, 908}, {981, 986},
    {991, 996}};
constexpr CodeRun kRoutingF2_2016_NewLost[] = {
    {1, 300}, {307, 309}, {311, 311}, {313, 341}, {343, 344}, {346, 347}, {350, 350}, {358, 360},
    {367, 376}, {378, 380}, {387, 399}, {405, 406}, {408, 422}, {424, 502}, {504, 504}, {506, 507},
    {509, 905}, {909, 999}};

// The F3.
constexpr CodeRun kRoutingF3Edits[] = {
    {301, 311}, {331, 337}, {341, 344}, {351, 358}, {371, 378}, {401, 404}, {411, 413}, {420, 420},
    {501, 503}, {511, 513}, {601, 606}, {611, 616}, {620, 626}, {630, 636}, {640, 646}, {650, 656},
    {660, 666}, {670, 670}, {701, 709}, {711, 729}, {731, 739}, {741, 749}, {751, 759}, {761, 770},
    {801, 806}, {811, 816}, {820, 826}, {830, 836}, {840, 846}, {850, 850}};
constexpr CodeRun kRoutingF3Lost[] = {
    {1, 300}, {307, 307}, {311, 340}, {345, 350}, {358, 376}, {378, 400}, {404, 600}, {607, 610},
    {617, 620}, {627, 630}, {637, 650}, {657, 700}, {710, 710}, {720, 720}, {730, 730}, {740, 740},
    {750, 800}, {807, 810}, {817, 820}, {827, 830}, {837, 999}};
constexpr CodeRun kRoutingF3Rates[] = {
    {601, 606}, {701, 709}, {801, 806}};
constexpr CodeRun kRoutingF3Coefficients[] = {
    {631, 636}, {640, 640}, {721, 729}, {751, 759}};
constexpr CodeRun kRoutingF3Percentages[] = {
    {731, 739}, {741, 749}};

}  // namespace

const RoutingBoxTable& routingBoxTable(PeriodicReturn r) {
    static constexpr RoutingBoxTable kTables[] = {
        {kRoutingF2OlderEdits, kRoutingF2OlderLost, kRoutingF2OlderRates, kRoutingF2OlderCoefficients,
         kRoutingF2OlderPercentages},
        {kRoutingF2_2015Edits, kRoutingF2_2015Lost, {}, {}, {}},
        {kRoutingF2_2015_NewEdits, kRoutingF2_2015_NewLost, {}, {}, {}},
        {kRoutingF2_2016Edits, kRoutingF2_2016Lost, {}, {}, {}},
        {kRoutingF2_2016_NewEdits, kRoutingF2_2016_NewLost, {}, {}, {}},
        {kRoutingF3Edits, kRoutingF3Lost, kRoutingF3Rates, kRoutingF3Coefficients, kRoutingF3Percentages},
    };
    return kTables[size_t(r)];
}

}  // namespace vlt::vat
