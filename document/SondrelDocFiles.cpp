/*
 * Reads a measurement file into the document and writes all or some of its components out.
 * readFile opens the file through FileByteSource and lets MeasurementFile parse it; only then does
 * it take the new components and the path as the document's identity. saveComponents turns indices
 * into record pointers and hands MeasurementFile::write to AtomicFileWriter as the callback that
 * fills the sink.
 */
#include "SondrelDoc.h"

#include "AtomicFileWriter.h"
#include "FileByteSource.h"
#include "MeasurementFile.h"

CSondrelDoc::OpenResult CSondrelDoc::readFile(const std::string& utf8Path)
{
    FileByteSource source;
    if (!source.open(utf8Path))
        return OpenResult::OpenFailed;
    OpenResult outcome = OpenResult::Read;
    // An empty file reads nothing but is opened: the components stay.
    if (source.remaining() > 0) {
        MeasurementFile::ReadResult result = MeasurementFile::read(source);
        // Not one of ours: taking its name would let the next save overwrite it.
        if (result.status == MeasurementFile::Status::NotRead)
            return OpenResult::NotRead;
        // A read that fails partway still replaces the components with whatever came back, and
        // reports ReadError.
        outcome = result.status == MeasurementFile::Status::Read ? OpenResult::Read : OpenResult::ReadError;
        replaceComponents(std::move(result.components));
    }
    setPathName(utf8Path);
    // The document now matches its file, so the flag is cleared even after ReadError.
    m_modified = false;
    notifyChanged();
    return outcome;
}

std::vector<const ComponentRecord*> CSondrelDoc::recordsAt(const std::vector<int32_t>& indices) const
{
    std::vector<const ComponentRecord*> records;
    records.reserve(indices.size());
    // Invalid indices are skipped, so the file can hold fewer records than indices were passed.
    for (int32_t i : indices)
        if (isValidComponent(i))
            records.push_back(&component(i));
    return records;
}

bool CSondrelDoc::saveComponents(const std::string& utf8Path, const std::vector<int32_t>& indices,
                                 std::string* error, AtomicFileWriter::Failure* failure,
                                 const AtomicFileWriter::Sources& sources) const
{
    const std::vector<const ComponentRecord*> records = recordsAt(indices);
    return AtomicFileWriter::write(
        utf8Path, [&](ByteSink& sink) { return MeasurementFile::write(sink, records); }, error, failure,
        sources);
}

bool CSondrelDoc::saveAll(const std::string& utf8Path, std::string* error, const AtomicFileWriter::Sources& sources) const
{
    // Builds 0, 1, 2 for three components: every component, in document order.
    std::vector<int32_t> all(static_cast<std::size_t>(m_count));
    for (int32_t i = 0; i < m_count; ++i)
        all[std::size_t(i)] = i;
    return saveComponents(utf8Path, all, error, nullptr, sources);
}
