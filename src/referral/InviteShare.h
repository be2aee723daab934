// What the invite panels hand to the device: the share message, the copied code text and the WhatsApp link.
#pragma once

#include <string>

namespace Tovaro::Referral::InviteShare {

// Texts 140, 141 and 142 around the code: "140\n\n141CODE\n\n142".
std::string Message(const std::string& code);
// whatsAppShareHost + "/send?text=" + the message, percent-encoded.
std::string WhatsAppLink(const std::string& message);

void CopyToClipboard(const std::string& text);
void OpenWhatsApp(const std::string& message);

} // namespace Tovaro::Referral::InviteShare
