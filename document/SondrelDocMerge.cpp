/*
 * Appends records after the document's components as one undoable step. The count is checked in 64
 * bits against the file limit, every existing name is registered, and a name field is rewritten
 * only when ComponentNames returned a different name.
 */
#include "SondrelDoc.h"

#include "ComponentNames.h"
#include "MeasurementFile.h"
#include "platform/gbk/GbkCodec.h"

bool CSondrelDoc::appendComponents(std::vector<ComponentRecord>&& records)
{
    if (int64_t(m_count) + int64_t(records.size()) > MeasurementFile::kMaxComponents)
        return false;
    if (records.empty())
        return true;
    ComponentNames names;
    for (int32_t i = 0; i < m_count; ++i)
        names.take(component(i).nameBytes());
    for (ComponentRecord& r : records) {
        const std::string name = names.unique(r.nameBytes());
        if (name != r.nameBytes())
            GbkCodec::setField(r.name, ComponentRecord::kNameWidth, name);
    }
    recordAppended(m_count, int32_t(records.size()));
    insertAtEnd(std::move(records));
    notifyChanged();
    m_modified = true;
    return true;
}
