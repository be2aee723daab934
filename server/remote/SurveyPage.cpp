#include "server/remote/SurveyPage.h"

#include "server/remote/SurveyAnswers.h"

#include <vector>

namespace Server::SurveyPage {

namespace {

const HtmlTemplate kForm(R"(<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width">
<title>Tovaro: sua opinião</title></head>
<body>
<h1>O que podemos melhorar?</h1>
<form method="post" action="{{action}}">
<input type="hidden" name="type" value="{{type}}">
{{device}}
{{choices}}
<p><label>Conte mais (opcional)<br><textarea name="comment" maxlength="{{commentCap}}"></textarea></label></p>
<p><button>Enviar</button></p>
</form>
</body></html>
)");
const HtmlTemplate kDevice(R"(<input type="hidden" name="onesignal_id" value="{{device}}">)");
const HtmlTemplate kChoice(
    R"(<p><label><input type="radio" name="answer" value="{{value}}" required> {{label}}</label></p>)");
const HtmlTemplate kThanks(R"(<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8"><title>Tovaro: obrigado</title></head>
<body><h1>Obrigado!</h1><p>Sua resposta foi registrada.</p></body></html>
)");

const char* LabelOf(const std::string& choice) {
    if (choice == "ads")
        return "Menos anúncios";
    if (choice == "difficulty")
        return "Níveis mais fáceis";
    if (choice == "points")
        return "Mais pontos por nível";
    if (choice == "bugs")
        return "Corrigir erros";
    return "Outra coisa";
}

} // namespace

SafeHtml Form(const std::string& action, const std::string& type, const std::optional<std::string>& device) {
    std::vector<SafeHtml> choices;
    for (const std::string& choice : SurveyAnswers::kChoices)
        choices.push_back(kChoice.Render({{"value", choice}, {"label", std::string(LabelOf(choice))}}));
    HtmlValue deviceField = std::string();
    if (device)
        deviceField = kDevice.Render({{"device", *device}});
    return kForm.Render({{"action", action},
                         {"type", type},
                         {"device", deviceField},
                         {"choices", SafeHtml::Join(choices)},
                         {"commentCap", std::to_string(SurveyAnswers::kMaxCommentBytes)}});
}

SafeHtml Thanks() {
    return kThanks.Render({});
}

} // namespace Server::SurveyPage
