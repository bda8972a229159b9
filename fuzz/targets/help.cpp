// The help file: parsed, then every view the help window builds from it (contents, keyword index,
// a search with the input's first word, each topic's page, context look-ups).

#include "../FuzzSupport.h"
#include "services/HelpFile.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HelpFile help;
    help.parse(text);
    (void)help.contents();
    (void)help.keywordIndex();
    (void)help.links();
    (void)help.contentsTopic();
    (void)help.searchKeywords(text.substr(0, text.find_first_of(" \r\n")).substr(0, 32));
    for (const HelpTopic& topic : help.topics())
        (void)help.topicHtml(topic);
    for (int context : {0, 310, 315, 316, 322})
        (void)help.findContext(context);
    return 0;
}
