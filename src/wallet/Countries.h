// The player's country as the ISO 3166-1 alpha-2 codes the game knows; stored and sent by code name ("BR").
#pragma once

#include "engine/record/Record.h"

#include <array>
#include <cstdint>
#include <utility>

namespace CountrySystem {

// The values are written out and run without gaps from 0 to 249: NONE and 249 codes. They follow
// the countries' English names, not the code letters, so DZ (Algeria) = 4 comes before AD
// (Andorra) = 6. Because each number is explicit, moving an entry does not change it. A new entry
// needs an unused number, such as 250, and its own pair in EnumNames below.
enum class Countries : std::int32_t {
    // NONE is zero, so a value-initialised Countries{} means no country. AX, the Åland Islands,
    // stands second because its name sorts as if spelt with a plain A.
    NONE = 0, AF = 1, AX = 2, AL = 3, DZ = 4, AS = 5, AD = 6, AO = 7, AI = 8, AQ = 9, AG = 10, AR = 11,
    // AU is Australia and AT is Austria, with neighbouring numbers. BY is Belarus, while Belgium
    // is BE.
    AM = 12, AW = 13, AU = 14, AT = 15, AZ = 16, BS = 17, BH = 18, BD = 19, BB = 20, BY = 21, BE = 22, BZ = 23,
    // BR = 32 is Brazil. IO stands among the B codes because it is the British Indian Ocean
    // Territory.
    BJ = 24, BM = 25, BT = 26, BO = 27, BQ = 28, BA = 29, BW = 30, BV = 31, BR = 32, IO = 33, BN = 34, BG = 35,
    // KH is Cambodia, KY the Cayman Islands and TD Chad, sorted under C by name. China is CN = 46;
    // CH is another country further down.
    BF = 36, BI = 37, CV = 38, KH = 39, CM = 40, CA = 41, KY = 42, CF = 43, TD = 44, CL = 45, CN = 46, CX = 47,
    // CG is the Republic of the Congo and CD the Democratic Republic, told apart by the second
    // letter alone. HR is Croatia.
    CC = 48, CO = 49, KM = 50, CG = 51, CD = 52, CK = 53, CR = 54, CI = 55, HR = 56, CU = 57, CW = 58, CY = 59,
    // DM is Dominica and DO the Dominican Republic. SV is El Salvador, so it must not be taken
    // from the Swedish language tag "sv", whose country is SE.
    CZ = 60, DK = 61, DJ = 62, DM = 63, DO = 64, EC = 65, EG = 66, SV = 67, GQ = 68, ER = 69, EE = 70, ET = 71,
    // GE is Georgia and DE is Germany, side by side as 82 and 83. PF and TF are French Polynesia
    // and the French Southern Territories.
    FK = 72, FO = 73, FJ = 74, FI = 75, FR = 76, GF = 77, PF = 78, TF = 79, GA = 80, GM = 81, GE = 82, DE = 83,
    // GN is Guinea and GW Guinea-Bissau, while Equatorial Guinea is GQ = 68 above. GU is Guam.
    GH = 84, GI = 85, GR = 86, GL = 87, GD = 88, GP = 89, GU = 90, GT = 91, GG = 92, GN = 93, GW = 94, GY = 95,
    // IN is also an empty macro in the Windows headers. If they come before this header, the name
    // vanishes here and the enum no longer compiles, so the macro has to be undefined first.
    HT = 96, HM = 97, VA = 98, HN = 99, HK = 100, HU = 101, IS = 102, IN = 103, ID = 104, IR = 105, IQ = 106, IE = 107,
    // KP = 118 is North Korea and KR = 119 is South Korea, both sorted under Korea.
    IM = 108, IL = 109, IT = 110, JM = 111, JP = 112, JE = 113, JO = 114, KZ = 115, KE = 116, KI = 117, KP = 118, KR = 119,
    // MO is Macao; Monaco is MC and Morocco is MA, both two rows down. LV is Latvia and LT
    // Lithuania.
    KW = 120, KG = 121, LA = 122, LV = 123, LB = 124, LS = 125, LR = 126, LY = 127, LI = 128, LT = 129, LU = 130, MO = 131,
    // MK stands where the name Macedonia sorts. A country's change of name is no reason to move
    // its entry or number. YT is Mayotte.
    MK = 132, MG = 133, MW = 134, MY = 135, MV = 136, ML = 137, MT = 138, MH = 139, MQ = 140, MR = 141, MU = 142, YT = 143,
    // NA = 154 is Namibia. Spreadsheet and statistics tools often read the text NA as a missing
    // value, which matters when codes are exported by name.
    MX = 144, FM = 145, MD = 146, MC = 147, MN = 148, ME = 149, MS = 150, MA = 151, MZ = 152, MM = 153, NA = 154, NR = 155,
    // NE is Niger and NG is Nigeria. NO is Norway, which YAML 1.1 readers take as false unless it
    // is quoted.
    NP = 156, NL = 157, NC = 158, NZ = 159, NI = 160, NE = 161, NG = 162, NU = 163, NF = 164, MP = 165, NO = 166, OM = 167,
    // PT is Portugal. The language tag "pt" alone cannot choose between PT and BR; the region part
    // is needed.
    PK = 168, PW = 169, PS = 170, PA = 171, PG = 172, PY = 173, PE = 174, PH = 175, PN = 176, PL = 177, PT = 178, PR = 179,
    // The run from BL to VC is sorted under Saint, so the first letters vary. MF is the French
    // part of Saint Martin; the Dutch part is SX = 201.
    QA = 180, RE = 181, RO = 182, RU = 183, RW = 184, BL = 185, SH = 186, KN = 187, LC = 188, MF = 189, PM = 190, VC = 191,
    // SK is Slovakia and SI Slovenia, again neighbours. SA is Saudi Arabia, not South Africa.
    WS = 192, SM = 193, ST = 194, SA = 195, SN = 196, RS = 197, SC = 198, SL = 199, SG = 200, SX = 201, SK = 202, SI = 203,
    // ZA is South Africa. SZ stands between SJ and SE because it was sorted as Swaziland, now
    // Eswatini; like MK, it keeps its number.
    SB = 204, SO = 205, ZA = 206, GS = 207, SS = 208, ES = 209, LK = 210, SD = 211, SR = 212, SJ = 213, SZ = 214, SE = 215,
    // CH is Switzerland, from its Latin name, and not China.
    CH = 216, SY = 217, TW = 218, TJ = 219, TZ = 220, TH = 221, TL = 222, TG = 223, TK = 224, TO = 225, TT = 226, TN = 227,
    // GB is the United Kingdom. There is no UK entry, so the text "UK" matches no name in the
    // table below. UA is Ukraine and AE the United Arab Emirates.
    TR = 228, TM = 229, TC = 230, TV = 231, UG = 232, UA = 233, AE = 234, GB = 235, US = 236, UM = 237, UY = 238, UZ = 239,
    // VG is the British and VI the United States Virgin Islands. ZW = 249 is the highest value.
    VU = 240, VE = 241, VN = 242, VG = 243, VI = 244, WF = 245, EH = 246, YE = 247, ZM = 248, ZW = 249,
};

} // namespace CountrySystem

// Gives the engine's EnumNames template the code texts of this enum. The specialisation must be
// declared before anything uses EnumNames for Countries, and keeping it in the enum's own header
// ensures that wherever the enum is included.
template <>
struct Engine::EnumNames<CountrySystem::Countries> {
    using Countries = CountrySystem::Countries;
    // The pairs stand in the order of the enum, so a pair's position equals its number: BR is at
    // index 32. The array type is deduced, which needs every pair to have the same type; std::pair
    // turns each literal into a const char*, so "NONE" and "AF" fit together despite their
    // lengths. A forgotten pair still compiles, so a new country must be added here by hand.
    // Changing a text would stop values already stored under the old one from matching.
    static constexpr std::array values{
        std::pair{Countries::NONE, "NONE"}, std::pair{Countries::AF, "AF"}, std::pair{Countries::AX, "AX"}, std::pair{Countries::AL, "AL"}, std::pair{Countries::DZ, "DZ"}, std::pair{Countries::AS, "AS"},
        std::pair{Countries::AD, "AD"}, std::pair{Countries::AO, "AO"}, std::pair{Countries::AI, "AI"}, std::pair{Countries::AQ, "AQ"}, std::pair{Countries::AG, "AG"}, std::pair{Countries::AR, "AR"},
        std::pair{Countries::AM, "AM"}, std::pair{Countries::AW, "AW"}, std::pair{Countries::AU, "AU"}, std::pair{Countries::AT, "AT"}, std::pair{Countries::AZ, "AZ"}, std::pair{Countries::BS, "BS"},
        std::pair{Countries::BH, "BH"}, std::pair{Countries::BD, "BD"}, std::pair{Countries::BB, "BB"}, std::pair{Countries::BY, "BY"}, std::pair{Countries::BE, "BE"}, std::pair{Countries::BZ, "BZ"},
        std::pair{Countries::BJ, "BJ"}, std::pair{Countries::BM, "BM"}, std::pair{Countries::BT, "BT"}, std::pair{Countries::BO, "BO"}, std::pair{Countries::BQ, "BQ"}, std::pair{Countries::BA, "BA"},
        std::pair{Countries::BW, "BW"}, std::pair{Countries::BV, "BV"}, std::pair{Countries::BR, "BR"}, std::pair{Countries::IO, "IO"}, std::pair{Countries::BN, "BN"}, std::pair{Countries::BG, "BG"},
        std::pair{Countries::BF, "BF"}, std::pair{Countries::BI, "BI"}, std::pair{Countries::CV, "CV"}, std::pair{Countries::KH, "KH"}, std::pair{Countries::CM, "CM"}, std::pair{Countries::CA, "CA"},
        std::pair{Countries::KY, "KY"}, std::pair{Countries::CF, "CF"}, std::pair{Countries::TD, "TD"}, std::pair{Countries::CL, "CL"}, std::pair{Countries::CN, "CN"}, std::pair{Countries::CX, "CX"},
        std::pair{Countries::CC, "CC"}, std::pair{Countries::CO, "CO"}, std::pair{Countries::KM, "KM"}, std::pair{Countries::CG, "CG"}, std::pair{Countries::CD, "CD"}, std::pair{Countries::CK, "CK"},
        std::pair{Countries::CR, "CR"}, std::pair{Countries::CI, "CI"}, std::pair{Countries::HR, "HR"}, std::pair{Countries::CU, "CU"}, std::pair{Countries::CW, "CW"}, std::pair{Countries::CY, "CY"},
        std::pair{Countries::CZ, "CZ"}, std::pair{Countries::DK, "DK"}, std::pair{Countries::DJ, "DJ"}, std::pair{Countries::DM, "DM"}, std::pair{Countries::DO, "DO"}, std::pair{Countries::EC, "EC"},
        std::pair{Countries::EG, "EG"}, std::pair{Countries::SV, "SV"}, std::pair{Countries::GQ, "GQ"}, std::pair{Countries::ER, "ER"}, std::pair{Countries::EE, "EE"}, std::pair{Countries::ET, "ET"},
        std::pair{Countries::FK, "FK"}, std::pair{Countries::FO, "FO"}, std::pair{Countries::FJ, "FJ"}, std::pair{Countries::FI, "FI"}, std::pair{Countries::FR, "FR"}, std::pair{Countries::GF, "GF"},
        std::pair{Countries::PF, "PF"}, std::pair{Countries::TF, "TF"}, std::pair{Countries::GA, "GA"}, std::pair{Countries::GM, "GM"}, std::pair{Countries::GE, "GE"}, std::pair{Countries::DE, "DE"},
        std::pair{Countries::GH, "GH"}, std::pair{Countries::GI, "GI"}, std::pair{Countries::GR, "GR"}, std::pair{Countries::GL, "GL"}, std::pair{Countries::GD, "GD"}, std::pair{Countries::GP, "GP"},
        std::pair{Countries::GU, "GU"}, std::pair{Countries::GT, "GT"}, std::pair{Countries::GG, "GG"}, std::pair{Countries::GN, "GN"}, std::pair{Countries::GW, "GW"}, std::pair{Countries::GY, "GY"},
        std::pair{Countries::HT, "HT"}, std::pair{Countries::HM, "HM"}, std::pair{Countries::VA, "VA"}, std::pair{Countries::HN, "HN"}, std::pair{Countries::HK, "HK"}, std::pair{Countries::HU, "HU"},
        std::pair{Countries::IS, "IS"}, std::pair{Countries::IN, "IN"}, std::pair{Countries::ID, "ID"}, std::pair{Countries::IR, "IR"}, std::pair{Countries::IQ, "IQ"}, std::pair{Countries::IE, "IE"},
        std::pair{Countries::IM, "IM"}, std::pair{Countries::IL, "IL"}, std::pair{Countries::IT, "IT"}, std::pair{Countries::JM, "JM"}, std::pair{Countries::JP, "JP"}, std::pair{Countries::JE, "JE"},
        std::pair{Countries::JO, "JO"}, std::pair{Countries::KZ, "KZ"}, std::pair{Countries::KE, "KE"}, std::pair{Countries::KI, "KI"}, std::pair{Countries::KP, "KP"}, std::pair{Countries::KR, "KR"},
        std::pair{Countries::KW, "KW"}, std::pair{Countries::KG, "KG"}, std::pair{Countries::LA, "LA"}, std::pair{Countries::LV, "LV"}, std::pair{Countries::LB, "LB"}, std::pair{Countries::LS, "LS"},
        std::pair{Countries::LR, "LR"}, std::pair{Countries::LY, "LY"}, std::pair{Countries::LI, "LI"}, std::pair{Countries::LT, "LT"}, std::pair{Countries::LU, "LU"}, std::pair{Countries::MO, "MO"},
        std::pair{Countries::MK, "MK"}, std::pair{Countries::MG, "MG"}, std::pair{Countries::MW, "MW"}, std::pair{Countries::MY, "MY"}, std::pair{Countries::MV, "MV"}, std::pair{Countries::ML, "ML"},
        std::pair{Countries::MT, "MT"}, std::pair{Countries::MH, "MH"}, std::pair{Countries::MQ, "MQ"}, std::pair{Countries::MR, "MR"}, std::pair{Countries::MU, "MU"}, std::pair{Countries::YT, "YT"},
        std::pair{Countries::MX, "MX"}, std::pair{Countries::FM, "FM"}, std::pair{Countries::MD, "MD"}, std::pair{Countries::MC, "MC"}, std::pair{Countries::MN, "MN"}, std::pair{Countries::ME, "ME"},
        std::pair{Countries::MS, "MS"}, std::pair{Countries::MA, "MA"}, std::pair{Countries::MZ, "MZ"}, std::pair{Countries::MM, "MM"}, std::pair{Countries::NA, "NA"}, std::pair{Countries::NR, "NR"},
        std::pair{Countries::NP, "NP"}, std::pair{Countries::NL, "NL"}, std::pair{Countries::NC, "NC"}, std::pair{Countries::NZ, "NZ"}, std::pair{Countries::NI, "NI"}, std::pair{Countries::NE, "NE"},
        std::pair{Countries::NG, "NG"}, std::pair{Countries::NU, "NU"}, std::pair{Countries::NF, "NF"}, std::pair{Countries::MP, "MP"}, std::pair{Countries::NO, "NO"}, std::pair{Countries::OM, "OM"},
        std::pair{Countries::PK, "PK"}, std::pair{Countries::PW, "PW"}, std::pair{Countries::PS, "PS"}, std::pair{Countries::PA, "PA"}, std::pair{Countries::PG, "PG"}, std::pair{Countries::PY, "PY"},
        std::pair{Countries::PE, "PE"}, std::pair{Countries::PH, "PH"}, std::pair{Countries::PN, "PN"}, std::pair{Countries::PL, "PL"}, std::pair{Countries::PT, "PT"}, std::pair{Countries::PR, "PR"},
        std::pair{Countries::QA, "QA"}, std::pair{Countries::RE, "RE"}, std::pair{Countries::RO, "RO"}, std::pair{Countries::RU, "RU"}, std::pair{Countries::RW, "RW"}, std::pair{Countries::BL, "BL"},
        std::pair{Countries::SH, "SH"}, std::pair{Countries::KN, "KN"}, std::pair{Countries::LC, "LC"}, std::pair{Countries::MF, "MF"}, std::pair{Countries::PM, "PM"}, std::pair{Countries::VC, "VC"},
        std::pair{Countries::WS, "WS"}, std::pair{Countries::SM, "SM"}, std::pair{Countries::ST, "ST"}, std::pair{Countries::SA, "SA"}, std::pair{Countries::SN, "SN"}, std::pair{Countries::RS, "RS"},
        std::pair{Countries::SC, "SC"}, std::pair{Countries::SL, "SL"}, std::pair{Countries::SG, "SG"}, std::pair{Countries::SX, "SX"}, std::pair{Countries::SK, "SK"}, std::pair{Countries::SI, "SI"},
        std::pair{Countries::SB, "SB"}, std::pair{Countries::SO, "SO"}, std::pair{Countries::ZA, "ZA"}, std::pair{Countries::GS, "GS"}, std::pair{Countries::SS, "SS"}, std::pair{Countries::ES, "ES"},
        std::pair{Countries::LK, "LK"}, std::pair{Countries::SD, "SD"}, std::pair{Countries::SR, "SR"}, std::pair{Countries::SJ, "SJ"}, std::pair{Countries::SZ, "SZ"}, std::pair{Countries::SE, "SE"},
        std::pair{Countries::CH, "CH"}, std::pair{Countries::SY, "SY"}, std::pair{Countries::TW, "TW"}, std::pair{Countries::TJ, "TJ"}, std::pair{Countries::TZ, "TZ"}, std::pair{Countries::TH, "TH"},
        std::pair{Countries::TL, "TL"}, std::pair{Countries::TG, "TG"}, std::pair{Countries::TK, "TK"}, std::pair{Countries::TO, "TO"}, std::pair{Countries::TT, "TT"}, std::pair{Countries::TN, "TN"},
        std::pair{Countries::TR, "TR"}, std::pair{Countries::TM, "TM"}, std::pair{Countries::TC, "TC"}, std::pair{Countries::TV, "TV"}, std::pair{Countries::UG, "UG"}, std::pair{Countries::UA, "UA"},
        std::pair{Countries::AE, "AE"}, std::pair{Countries::GB, "GB"}, std::pair{Countries::US, "US"}, std::pair{Countries::UM, "UM"}, std::pair{Countries::UY, "UY"}, std::pair{Countries::UZ, "UZ"},
        std::pair{Countries::VU, "VU"}, std::pair{Countries::VE, "VE"}, std::pair{Countries::VN, "VN"}, std::pair{Countries::VG, "VG"}, std::pair{Countries::VI, "VI"}, std::pair{Countries::WF, "WF"},
        std::pair{Countries::EH, "EH"}, std::pair{Countries::YE, "YE"}, std::pair{Countries::ZM, "ZM"}, std::pair{Countries::ZW, "ZW"}
    };
};
