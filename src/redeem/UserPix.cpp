/*
 * Turns a Pix key type into the fixed name by which RedeemCatalogue::Load finds its input in the
 * catalogue.
 */
#include "src/redeem/UserPix.h"

namespace Tovaro::Pix {

std::string_view KeyPixName(KeyPix key) {
    switch (key) {
    case KeyPix::CPF_CNPJ:
        return "CPF_CNPJ";
    case KeyPix::Email:
        return "Email";
    case KeyPix::PhoneNumber:
        return "PhoneNumber";
    case KeyPix::RandomKey:
        return "RandomKey";
    }
    return {};
}

} // namespace Tovaro::Pix
