/*
 * Holds the locale-independent number functions against the C library. The expected text comes
 * from snprintf and the expected values from strtod_l, both in the C locale, so the tests pin down
 * the same rounding, signs and special values. CCLocaleScope supplies that locale for the thread,
 * and ThreadLocale does the opposite, putting a decimal comma in force to show that FormatDouble
 * and ParseDouble ignore it. Tests that need the comma are skipped where no such locale can be
 * had.
 */
#include "Platform/Core/Locale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <langinfo.h>
#include <limits>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QEL_LSAN_DISABLE() __lsan_disable()
#define QEL_LSAN_ENABLE() __lsan_enable()
#else
// Without the leak checker these are statements that do nothing, so the places that use them need
// no #if.
#define QEL_LSAN_DISABLE() ((void)0)
#define QEL_LSAN_ENABLE() ((void)0)
#endif

// Programs have to declare this themselves; posix_spawnp below hands it on as the child's
// environment.
extern char** environ;

namespace {

// A locale whose decimal separator is a comma. When none is installed, one
// is compiled from the system's locale sources into a temporary folder
// (localedef needs no network); null when that cannot be done either.
locale_t DecimalCommaLocale()
{
    // Runs once per process, and a failure is remembered as well. The locale is shared by all
    // callers and never freed, so nobody may pass it to freelocale.
    static const locale_t found = []() -> locale_t {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
            if (locale_t l = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr)))
                return l;
        char pattern[] = "/tmp/qel-locale-test-XXXXXX";
        if (!mkdtemp(pattern))
            return nullptr;
        const std::string folder = pattern;
        const std::string target = folder + "/de_DE.UTF-8";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Sends the tool's output and warnings to /dev/null, away from the test log.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The slash in the target path makes localedef write a folder there instead of adding to
        // the system's locale archive.
        char* argv[] = {const_cast<char*>("localedef"), const_cast<char*>("-i"), const_cast<char*>("de_DE"),
            const_cast<char*>("-f"), const_cast<char*>("UTF-8"), const_cast<char*>(target.c_str()), nullptr};
        pid_t pid = 0;
        locale_t made = nullptr;
        if (posix_spawnp(&pid, "localedef", &actions, nullptr, argv, environ) == 0) {
            // The exit status is not looked at: if nothing usable was written, newlocale returns
            // null. The wait itself is needed so that the files are complete before they are read.
            waitpid(pid, nullptr, 0);
            // newlocale reads LOCPATH at every call; the data stays mapped
            // after the files are gone.
            // The C library keeps a copy of LOCPATH's folder list that it
            // never frees; the leak checker is told to look away.
            setenv("LOCPATH", folder.c_str(), 1);
            QEL_LSAN_DISABLE();
            made = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(nullptr));
            QEL_LSAN_ENABLE();
            unsetenv("LOCPATH");
        }
        posix_spawn_file_actions_destroy(&actions);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return made;
    }();
    // A locale can load and still not use a comma; the callers then treat it as missing.
    if (found && std::strcmp(nl_langinfo_l(RADIXCHAR, found), ",") != 0)
        return nullptr;
    return found;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper. The loop makes it one statement.
#define REQUIRE_DECIMAL_COMMA_LOCALE()                                                                      \
    do {                                                                                                    \
        if (!DecimalCommaLocale())                                                                          \
            GTEST_SKIP() << "no decimal-comma locale is installed and localedef could not make de_DE.UTF-8"; \
    } while (0)

// The thread's locale for the scope of the object.
class ThreadLocale {
public:
    // uselocale swaps the calling thread's locale and returns the one before, so objects must be
    // destroyed on the same thread, in reverse order.
    explicit ThreadLocale(locale_t l) : m_previous(uselocale(l)) {}
    ~ThreadLocale() { uselocale(m_previous); }

private:
    locale_t m_previous;
};

std::string Printf(double v, int precision, char conversion)
{
    // For 'g' this spells "%.*lg". The output follows the thread's locale, so a caller that wants
    // the reference text must hold a CCLocaleScope.
    const char conv[] = {'%', '.', '*', 'l', conversion, '\0'};
    char buf[512];
    std::snprintf(buf, sizeof buf, conv, precision, v);
    return buf;
}

std::string Format(double v, int precision, char conversion = 'g')
{
    char buf[512];
    const std::size_t n = FormatDouble(buf, v, precision, conversion);
    // The returned length must exclude the terminator and agree with it.
    EXPECT_EQ(n, std::strlen(buf));
    return std::string(buf, n);
}

const double Tricky[] = {
    0.1 + 1e-15,
    1e21,
    1e-7,
    -0.0,
    0.0,
    123456789012.0,
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0.29,                // 0.28999999999999998 in binary
    12345678905.0,       // exact tie at ten digits: rounds to even
    12345678915.0,       // exact tie the other way
    0.125,               // exact tie at two digits
    9999999999.5,        // rounds up into the next power of ten
    99999.999995,
    1e-5,                // where %g turns to an exponent
    0.0001,              // where it does not yet
    1e10,                // ten digits: no exponent; one more digit: exponent
    1e9,
    1.0 / 3.0,
    -2.5,
    150.0 + 1e-15,
    DBL_MAX,
    DBL_MIN,
    std::numeric_limits<double>::denorm_min(),
    4503599627370497.0,  // 2^52 + 1
    -1234.5678e-300,
};

} // namespace

// ---------------------------------------------------------------------------
// The C-locale scope

TEST(CLocaleScope, InstallsCForTheThreadAndRestoresItsLocale)
{
    // A copy has a handle of its own, so getting it back can be told apart from falling back to
    // the global locale.
    const locale_t own = duplocale(LC_GLOBAL_LOCALE);
    ASSERT_NE(own, nullptr);
    {
        ThreadLocale thread(own);
        ASSERT_EQ(uselocale(nullptr), own);
        {
            CCLocaleScope c;
            const locale_t inside = uselocale(nullptr);
            EXPECT_NE(inside, own);
            EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, inside), ".");
            {
                CCLocaleScope nested;
                // A nested scope installs the same handle, so leaving it cannot take the C locale
                // away from the outer scope.
                EXPECT_EQ(uselocale(nullptr), inside);
            }
            EXPECT_EQ(uselocale(nullptr), inside) << "the inner scope gives back the outer one's";
            locale_t other = LC_GLOBAL_LOCALE;
            // A new thread starts on the global locale and must still report it while this one is
            // inside the scope. The join comes before the value is read.
            std::thread([&] { other = uselocale(nullptr); }).join();
            EXPECT_EQ(other, LC_GLOBAL_LOCALE) << "other threads are untouched";
        }
        EXPECT_EQ(uselocale(nullptr), own);
    }
    // Only after ThreadLocale has gone: a locale still in use by a thread must not be freed.
    freelocale(own);

    ASSERT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
    {
        CCLocaleScope c;
    }
    EXPECT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE) << "a thread on the global locale goes back to it";
}

TEST(CLocaleScope, PrintfWritesAPointInsideTheScope)
{
    REQUIRE_DECIMAL_COMMA_LOCALE();
    ThreadLocale comma(DecimalCommaLocale());
    // A control: without a real comma here, the point inside the scope would prove nothing.
    EXPECT_EQ(Printf(0.5, 10, 'g'), "0,5") << "the locale really has a decimal comma";
    {
        CCLocaleScope c;
        EXPECT_EQ(Printf(0.5, 10, 'g'), "0.5");
        EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
    }
    EXPECT_EQ(Printf(0.5, 10, 'g'), "0,5");
}

// ---------------------------------------------------------------------------
// Formatting

TEST(FormatDouble, SameTextAsPrintfInTheCLocale)
{
    struct FormatCase { int precision; char conversion; };
    const FormatCase formats[] = {{10, 'g'}, {12, 'g'}, {15, 'g'}, {17, 'g'}, {1, 'g'}, {0, 'g'}, {6, 'g'},
        {12, 'f'}, {6, 'f'}, {4, 'f'}, {0, 'f'}, {10, 'e'}};
    // For the reference side, since snprintf would otherwise follow whatever locale the thread
    // has.
    CCLocaleScope c;
    for (const FormatCase& s : formats) {
        for (const double v : Tricky) {
            const std::string want = Printf(v, s.precision, s.conversion);
            SCOPED_TRACE("%." + std::to_string(s.precision) + "l" + s.conversion + " -> " + want);
            EXPECT_EQ(Format(v, s.precision, s.conversion), want);
        }
    }
}

TEST(FormatDouble, SameTextAsPrintfForRandomValues)
{
    // The fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 random(20240119);
    std::uniform_real_distribution<double> prices(-100000.0, 100000.0);
    CCLocaleScope c;
    for (int i = 0; i < 20000; ++i) {
        // Every bit pattern (NaNs, infinities, denormals), and prices with
        // the 1e-15 the wire adds.
        std::uint64_t bits = random();
        double v;
        // Copies the bits as they are; a conversion would give the number's value instead of its
        // pattern.
        std::memcpy(&v, &bits, sizeof v);
        if (i % 2)
            v = std::round(prices(random) * 100.0) / 100.0 + 1e-15;
        // The precisions fall on both sides of the added 1e-15: 0.1 + 1e-15 is "0.1" at 10 and 12
        // digits but "0.100000000000001" at 15.
        for (const int precision : {10, 12, 15}) {
            const std::string want = Printf(v, precision, 'g');
            ASSERT_EQ(Format(v, precision), want) << "%." << precision << "lg";
        }
    }
}

TEST(FormatDouble, IgnoresTheThreadsLocale)
{
    REQUIRE_DECIMAL_COMMA_LOCALE();
    ThreadLocale comma(DecimalCommaLocale());
    EXPECT_EQ(Format(0.1 + 1e-15, 10), "0.1");
    EXPECT_EQ(Format(1234567.5, 10), "1234567.5") << "no grouping either";
    EXPECT_EQ(Format(2.5, 12, 'f'), "2.500000000000");
}

TEST(FormatDouble, RefusesTooSmallBuffersAndUnknownConversions)
{
    char small[4] = "xyz";
    // "123456" needs seven bytes. The result is 0 and an empty string, not the first three digits,
    // which would read as a different number.
    EXPECT_EQ(FormatDouble(small, 123456.0, 10), 0u);
    EXPECT_STREQ(small, "");
    char fits[4];
    EXPECT_EQ(FormatDouble(fits, 125.0, 10), 3u) << "three characters and the terminator";
    EXPECT_STREQ(fits, "125");
    char buf[32];
    EXPECT_EQ(FormatDouble(buf, 1.0, 10, 'x'), 0u);
    EXPECT_EQ(FormatDouble(buf, 1.0 / 3.0, -1), 8u) << "a negative precision is printf's default of 6";
    EXPECT_STREQ(buf, "0.333333");
    char big[400];
    // The largest double has 309 digits before the point; the point and twelve decimals come on
    // top.
    EXPECT_GT(FormatDouble(big, DBL_MAX, 12, 'f'), 309u);
}

// ---------------------------------------------------------------------------
// Parsing

TEST(ParseDouble, SameValueAsAtofInTheCLocale)
{
    const char* const inputs[] = {
        "1.5", "  -2.25e3xyz", "+.5", "5.", "-0", "0", "1e400", "-1e400", "1e-400", "-1e-400",
        "0x1p4", "0X.8", "-0x10", "0x", "0xg", "0x.", "0x-1", "inf", "-Infinity", "INFINITE", "nan", "-NaN",
        "nan(123)", "+-1", "--1", "-+1", "", "   ", "abc", ".", "-.", "1e", "1e+", "1.5e-3~7=4", "1,5",
        "4.9e-324", "2.4e-324", "2.5e-324", "1.7976931348623157e308", "1.7976931348623159e308",
        "0.1", "0.1000000000000001", "\t\n\v\f\r 42", "0000000000000000000000000012.5",
        "0.000000000000000000000000000000000000001e-300", "123456789012345678901234567890e-340",
        "100000000000000000000000000000000000000000000000000e300", "0x1p-1075", "0x1p1024", "0x0.0000001p-1040",
        "12345678901234567890123456789012345678901234567890.5",
    };
    // An explicit locale handle keeps the reference independent of the thread's locale.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    for (const char* text : inputs) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        const double want = strtod_l(text, nullptr, cLocale);
        const double got = ParseDouble(text);
        // NaN is not equal even to itself, so it is compared as a class first and by value only
        // when it is not NaN.
        EXPECT_EQ(std::isnan(got), std::isnan(want));
        if (!std::isnan(want)) {
            EXPECT_EQ(got, want);
        }
        // 0.0 == -0.0 holds, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << "sign of zero or NaN";
        const double viaView = ParseDouble(std::string_view(text));
        // The pointer and view overloads must agree in every bit, which also covers NaN.
        EXPECT_EQ(std::memcmp(&viaView, &got, sizeof got), 0);
    }
    freelocale(cLocale);
    // The cast picks the pointer overload; null reads as 0.
    EXPECT_EQ(ParseDouble(static_cast<const char*>(nullptr)), 0.0);
}

TEST(ParseDouble, PlainDecimalsOfEveryLengthReadAsStrtodReadsThem)
{
    // Up to fifteen digits with the point anywhere (read by the quick way),
    // and sixteen or more (read in full), with and without a sign.
    std::mt19937_64 random(85);
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // A whole number of up to fifteen digits lies below 2^53 and is exact in a double; with
    // sixteen that is no longer certain. The point runs from -1, for none, to `digits`, for one at
    // the very end.
    for (int digits = 1; digits <= 17; ++digits)
        for (int point = -1; point <= digits; ++point)
            for (int round = 0; round < 40; ++round) {
                std::string text = round % 2 ? "-" : "";
                for (int i = 0; i < digits; ++i) {
                    if (i == point)
                        text += '.';
                    // Rounds 0 and 1 use only zeros, 2 and 3 only nines, and later ones random
                    // digits. Round 1 with three digits and the point at 1 gives "-0.00", which
                    // must read as minus zero.
                    text += static_cast<char>('0' + (round < 4 ? 9 * (round / 2) : random() % 10));
                }
                if (point == digits)
                    text += '.';
                SCOPED_TRACE(text);
                const double want = strtod_l(text.c_str(), nullptr, cLocale);
                const double got = ParseDouble(std::string_view(text));
                EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " vs " << want;
            }
    freelocale(cLocale);
}

TEST(ParseDouble, StopsAtTheEndOfTheView)
{
    const char field[] = "62=150.25~63=7~";
    // The digits are followed by more text, not by a zero. Six characters from offset 3 are
    // "150.25"; with three, the ".25" right behind the view must not be read.
    EXPECT_EQ(ParseDouble(std::string_view(field + 3, 6)), 150.25);
    EXPECT_EQ(ParseDouble(std::string_view(field + 3, 5)), 150.2);
    EXPECT_EQ(ParseDouble(std::string_view(field + 3, 3)), 150.0);
    EXPECT_EQ(ParseInt(std::string_view(field + 13, 1)), 7);
    EXPECT_EQ(ParseInt(std::string_view(field, 1)), 6);
}

TEST(ParseDouble, IgnoresTheThreadsLocale)
{
    REQUIRE_DECIMAL_COMMA_LOCALE();
    ThreadLocale comma(DecimalCommaLocale());
    // With a comma locale strtod stops at the point, which is the effect ParseDouble has to be
    // free of.
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.0) << "the locale really reads a comma";
    EXPECT_EQ(ParseDouble("2.25"), 2.25);
    EXPECT_EQ(ParseDouble("2,25"), 2.0);
}

TEST(ParseInt, AtoiWithSaturation)
{
    struct Case { const char* text; int want; };
    // Values outside the int range stop at the nearest limit, so 2147483648 gives INT_MAX, where
    // atoi promises nothing. One sign is allowed and a digit must follow it directly, so "+-3" and
    // "- 3" are 0. Reading ends at the first other character, which makes "0x10" 0 and "1e3" 1.
    const Case cases[] = {
        {"42", 42}, {"  -17x", -17}, {"+5", 5}, {"\t\n 7", 7}, {"007", 7},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX}, {"-99999999999999999999999999", INT_MIN},
        {"", 0}, {"abc", 0}, {"+-3", 0}, {"- 3", 0}, {"0x10", 0}, {"1.9", 1}, {"1e3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(ParseInt(c.text), c.want);
    }
    EXPECT_EQ(ParseInt(static_cast<const char*>(nullptr)), 0);
}
